/*
 * Cuts a string in place at its first two separators.
 */
#include "buddylist/im/MessageFields.h"

#include <string_view>

void SplitFields(std::string& text, std::string& second, std::string& third)
{
    static constexpr std::string_view kSeparator = " $%$ ";
    const size_t first = text.find(kSeparator);
    if (first == std::string::npos)
        return;
    // Copied before the resize drops it. "a $%$ b $%$ c $%$ d" gives "a", "b" and "c $%$ d".
    const std::string rest = text.substr(first + kSeparator.size());
    text.resize(first);
    const size_t next = rest.find(kSeparator);
    if (next == std::string::npos) {
        second = rest;
        return;
    }
    second = rest.substr(0, next);
    third = rest.substr(next + kSeparator.size());
}
