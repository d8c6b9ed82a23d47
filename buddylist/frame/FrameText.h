#pragma once
// Small text forms the frame compares and stores names in.

#include <string>

namespace kesto {

// ASCII capitals lowered; other bytes kept.
inline std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// White space taken off both ends.
inline std::string Trimmed(const std::string& text)
{
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace kesto
