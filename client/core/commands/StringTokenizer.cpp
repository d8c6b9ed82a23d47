#include "client/core/commands/StringTokenizer.h"

#include "platform/base/StrCase.h"

namespace {

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = win::ToLowerAscii(c);
    return lower;
}

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// A word of "#" only is its own mask: masking it changes nothing, so it would be found again
// and again.
bool IsOwnMask(const std::string& word)
{
    return word.find_first_not_of('#') == std::string::npos;
}

} // namespace

void StringTokenizer::Clear()
{
    m_words.clear();
}

void StringTokenizer::SetWords(std::string_view text)
{
    for (;;) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            break;
        AddWord(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    if (!text.empty())
        AddWord(text);
}

void StringTokenizer::AddWord(std::string_view text)
{
    m_words.push_back(ToLower(text));
}

std::optional<std::string> StringTokenizer::GetWordAt(size_t index) const
{
    if (index < m_words.size())
        return m_words[index];
    if (index == m_words.size())
        return std::nullopt;
    return std::string();
}

bool StringTokenizer::IsWordBoundary(std::string_view text, ptrdiff_t position)
{
    if (position == -1 || position >= ptrdiff_t(text.size()))
        return true;
    if (position < 0)
        return true;
    return !IsLetter(static_cast<unsigned char>(text[size_t(position)]));
}

bool StringTokenizer::MaskOnce(std::string& text) const
{
    // Each pass works on the tail of the text from `start` on; a match inside a longer word
    // goes on with the tail after it (and the whole list from its first word again).
    size_t start = 0;
    for (;;) {
        if (m_words.empty())
            return false;
        const std::string_view tail = std::string_view(text).substr(start);
        const std::string lower = ToLower(tail);

        size_t i = 0;
        size_t p = std::string::npos;
        for (;; ++i) {
            if (i == m_words.size())
                return false;
            const std::string& word = m_words[i];
            if (word.empty())
                return false; // an empty word ends the list
            if (IsOwnMask(word))
                continue;
            p = lower.find(word);
            if (p != std::string::npos)
                break;
        }

        const size_t length = m_words[i].size();
        if (IsWordBoundary(tail, ptrdiff_t(p) - 1) && IsWordBoundary(tail, ptrdiff_t(p + length))) {
            text.replace(start + p, length, length, '#');
            return true;
        }
        const size_t q = p + length + 1;
        if (q >= tail.size())
            return false; // nothing after the longer word is left to search
        start += q;
    }
}

void StringTokenizer::MaskAll(std::string& text) const
{
    while (MaskOnce(text)) {
    }
}
