#include "platform/base/Utf8.h"

#include <cstring>

namespace win {

size_t CutUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // Only the bytes before the cut are looked at: find where the last character starts and
    // whether all of its bytes lie before the cut.
    const size_t n = maxBytes;
    size_t i = n;
    while (i > 0 && n - i < 4) {
        const auto c = static_cast<unsigned char>(text[i - 1]);
        if ((c & 0xC0) == 0x80) {
            --i;
            continue;
        }
        const size_t len = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return len > n - (i - 1) ? i - 1 : n;
    }
    return n;
}

int CopyTextCut(std::string_view text, char* out, int capacity)
{
    if (!out || capacity <= 0)
        return 0;
    const size_t n = CutUtf8(text, size_t(capacity) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return int(n);
}

} // namespace win
