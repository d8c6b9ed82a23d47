#pragma once
// Bytes as upper-case hex pairs, so that every byte value shows in a test's log.

#include <string>

namespace coretest {

inline std::string HexText(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
        out += {digits[c >> 4], digits[c & 15]};
    return out;
}

} // namespace coretest
