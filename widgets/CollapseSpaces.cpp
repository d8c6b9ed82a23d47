/*
 * Copies text in one pass, comparing each space with the last character kept.
 */
#include "widgets/CollapseSpaces.h"

std::string CollapseSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // An empty result counts like a space before, which drops leading spaces; a trailing run
        // still leaves one.
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    return out;
}

std::string DropControlsAndCollapseSpaces(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            kept.push_back(c);
    return CollapseSpaces(kept);
}
