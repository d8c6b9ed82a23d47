// A received instant message of any bytes: what is shown is a prefix of it, at most 799 bytes
// when it was longer than 800, else the whole text.
#include "client/community/im/ReceivedImText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view shown = CutReceivedImText(text);
    if (shown.data() != text.data() || shown.size() > text.size())
        __builtin_trap();
    if (size <= kReceivedImLimit ? shown.size() != size : shown.size() > kReceivedImCut)
        __builtin_trap();
    return 0;
}
