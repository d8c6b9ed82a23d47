// The password unscrambler over text of any content; and every text scrambles and comes back.
#include "buddylist/core/PasswordScrambler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (UnscramblePassword(text).size() != size / 2)
        __builtin_trap();
    if (UnscramblePassword(ScramblePassword(text)) != text)
        __builtin_trap();
    return 0;
}
