/*
 * Keeps the last path component and filters it byte by byte, so "../.a" becomes "a".
 */
#include "client/core/signals/SafeFileName.h"

namespace signals {

std::string SafeFileName(std::string_view offered)
{
    size_t separator = offered.find_last_of("/\\");
    if (separator != std::string_view::npos)
        offered.remove_prefix(separator + 1);
    std::string name;
    for (char c : offered) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        // Tests the name built so far, not the position, so a dot behind dropped control
        // characters also counts as leading.
        if (c == '.' && name.empty())
            continue;
        name += c;
    }
    return name.empty() ? "file" : name;
}

} // namespace signals
