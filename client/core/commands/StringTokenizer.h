#pragma once
// The chat word filter: the list of words the server does not want shown in chat, and the
// masking of chat lines with "#" characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StringTokenizer
{
public:
    void Clear();
    // Appends the words of a comma-separated text; empty parts between commas become empty
    // words, an empty rest after the last comma is dropped.
    void SetWords(std::string_view text);
    void AddWord(std::string_view text);

    size_t GetCount() const { return m_words.size(); }
    // A copy of the word; nothing for an index equal to the count; an empty text beyond it.
    std::optional<std::string> GetWordAt(size_t index) const;

    // True at position -1, at or past the end, and on a byte that is not a letter. Bytes of
    // UTF-8 characters (0x80-0xFF) count as letters, so a listed word is not masked inside a
    // word with accented letters.
    static bool IsWordBoundary(std::string_view text, ptrdiff_t position);

    // One replacement step; true when a word was masked.
    bool MaskOnce(std::string& text) const;
    void MaskAll(std::string& text) const;

private:
    std::vector<std::string> m_words;
};
