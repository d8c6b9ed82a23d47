/*
 * Converts bytes to readable hex and back; hexBytes also takes quoted text, so "00 'ab' 7f" gives
 * the four bytes 00 61 62 7f.
 */
#include "server/wire/HexText.h"

#include "platform/base/HexDigit.h"

namespace zxserver {

std::string hexText(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        // Without the cast a char of 0x80 or more could be negative and index outside digits.
        out += digits[uint8_t(bytes[i]) >> 4];
        out += digits[uint8_t(bytes[i]) & 15];
    }
    return out;
}

std::string hexBytes(std::string_view text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\n' || c == '\t' || c == '|') {
            ++i;
            continue;
        }
        if (c == '\'') {
            size_t end = text.find('\'', i + 1);
            // An unclosed quote ends the parse; the bytes gathered before it are still returned.
            if (end == std::string_view::npos)
                break;
            out.append(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // The length test comes first, so a lone last digit is dropped without reading past the
        // end.
        if (i + 1 >= text.size() || win::HexDigitValue(c) < 0 || win::HexDigitValue(text[i + 1]) < 0)
            break;
        out += char(win::HexDigitValue(c) * 16 + win::HexDigitValue(text[i + 1]));
        i += 2;
    }
    return out;
}

} // namespace zxserver
