#pragma once
// The input line's text rules, in whole UTF-8 characters: the limit of 500 characters and the
// cleaning a line gets before it is sent.

#include <cstddef>
#include <string>
#include <string_view>

// The most characters the input line keeps.
constexpr size_t kMaxInputCharacters = 500;

// The bytes of text's first maxCharacters characters (all of it when it has no more).
size_t InputPrefixBytes(std::string_view text, size_t maxCharacters = kMaxInputCharacters);

// Control characters are dropped, then leading spaces, and every run of spaces becomes one.
std::string CleanInputLine(std::string_view text);

// Without leading and trailing white space, as the dialogs' data exchange takes their texts.
std::string TrimmedInput(const std::string& text);
