#pragma once
// Stepping through the transcript's UTF-8 text one character at a time. A byte that does not
// start a well-formed character is a character of its own (drawn as the replacement character),
// so a row break, a selection end or a word run never falls inside a character and a bad byte
// is never split from the bytes after it.

#include <cstddef>
#include <string_view>

// Bytes of the character that starts at pos (1 for a byte that starts no well-formed character).
size_t Utf8CharBytes(std::string_view text, size_t pos);
// The byte offset just after the first count characters (the text's size when it holds fewer).
size_t Utf8Advance(std::string_view text, size_t count);
// The number of characters of the text.
size_t Utf8CharCount(std::string_view text);
// The start of the character that ends at pos (pos > 0 and on a character boundary).
size_t Utf8PreviousStart(std::string_view text, size_t pos);
// A character of a word for the double click: an ASCII letter or digit, or any non-ASCII one.
bool IsTranscriptWordChar(std::string_view text, size_t pos);
