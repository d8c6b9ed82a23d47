#pragma once
// Cutting UTF-8 text to a byte count without splitting a character, and copying it into a
// caller's buffer that way.

#include <cstddef>
#include <string_view>

namespace win {

// The length of the longest prefix of at most maxBytes bytes that does not end inside a UTF-8
// character. A text that fits is kept whole; bytes that are not UTF-8 are taken one by one.
size_t CutUtf8(std::string_view text, size_t maxBytes);

// Copies at most capacity - 1 bytes of text, cut as CutUtf8 does, and a terminating zero. Writes
// nothing when out is null or capacity <= 0. Answers the bytes written without the terminator.
int CopyTextCut(std::string_view text, char* out, int capacity);

} // namespace win
