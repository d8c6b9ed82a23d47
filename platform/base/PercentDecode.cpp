/*
 * Decodes percent escapes in one left-to-right pass, never rescanning decoded bytes: "%2541" gives
 * "%41", not "A".
 */
#include "platform/base/PercentDecode.h"

#include "platform/base/HexDigit.h"

namespace win {

std::string PercentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += char(high * 16 + low);
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace win
