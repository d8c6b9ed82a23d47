// "ignore.txt" of any content: no loaded name holds CR, LF or NUL, and what the list writes back
// loads as the same names in the same order.
#include "client/community/memberwindows/CIgnoreList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = CIgnoreList::ParseFile(bytes);
    for (const std::string& name : names)
        if (!CIgnoreList::IsStorable(name))
            __builtin_trap();
    if (CIgnoreList::ParseFile(CIgnoreList::FileBytes(names)) != names)
        __builtin_trap();
    return 0;
}
