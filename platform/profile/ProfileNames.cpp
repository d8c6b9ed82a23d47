/*
 * Escapes names byte by byte and leaves bytes of 0x80 and above alone, so UTF-8 text passes
 * through. As "%" is escaped too, decoding restores the name.
 */
#include "platform/profile/ProfileNames.h"

#include "platform/base/PercentDecode.h"

namespace {

bool NeedsEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '/' || c == ']';
}

void AppendEscaped(std::string& out, unsigned char c)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

} // namespace

std::string EscapeProfileName(std::string_view name)
{
    std::string out;
    // Dots matter only as a whole name: ".." becomes "%2E%2E", while "a.b" is unchanged.
    if (name == "." || name == "..") {
        for (char c : name)
            AppendEscaped(out, static_cast<unsigned char>(c));
        return out;
    }
    for (char c : name) {
        if (NeedsEscape(static_cast<unsigned char>(c)))
            AppendEscaped(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

std::string UnescapeProfileName(std::string_view name)
{
    return win::PercentDecoded(name);
}
