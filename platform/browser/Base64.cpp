/*
 * Turns Base64 text into bytes by gathering six bits per character and emitting three bytes for
 * every four characters, then the one or two left over.
 */
#include "platform/browser/Base64.h"

#include <cstdint>

namespace win::browser {

namespace {

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<std::string> DecodeBase64(std::string_view text)
{
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    // A lone leftover character carries six bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0)
            return std::nullopt;
        bits = (bits << 6) | uint32_t(sextet);
        if (++count == 4) {
            out.push_back(char(bits >> 16));
            out.push_back(char(bits >> 8));
            out.push_back(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // Three leftover characters hold 18 bits, and the shifts drop the two spare ones: "TWE" gives
    // "Ma". Two hold 12 and give one byte.
    if (count == 3) {
        out.push_back(char(bits >> 10));
        out.push_back(char(bits >> 2));
    } else if (count == 2) {
        out.push_back(char(bits >> 4));
    }
    return out;
}

} // namespace win::browser
