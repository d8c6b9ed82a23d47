#pragma once
// The names the list editing dialogs accept: trimmed at both ends, the member name normalised
// (white space removed, letters lower-cased), an empty display name taking the member name as it
// was written.

#include <cstdint>
#include <string>

std::string TrimName(const std::string& text);

struct PersonNames
{
    std::string displayName;
    std::string memberName;
};
// The names to keep, or 0 with the number of the string that says what is missing.
uint32_t CheckPersonNames(PersonNames& names, bool normalise);
