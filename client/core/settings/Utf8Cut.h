#pragma once
// Cutting a text to a number of bytes without splitting a UTF-8 character.

#include <cstddef>
#include <string_view>

// The longest prefix of at most maxBytes bytes that does not end inside a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);
