/*
 * Encodes one query value in a single pass over its bytes: "a&b c" becomes "a%26b+c".
 */
#include "platform/shell/FormEncode.h"

#include <cctype>

std::string FormEncode(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // isalnum is undefined for negative values, which a plain char above 0x7F can be.
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}
