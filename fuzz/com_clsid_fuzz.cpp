// Class identifier texts arrive from other members (a game table names its game's class): the
// parser must take any bytes, and what it accepts must print back to the same identifier.

#include "platform/com/Com.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    win::GUID guid{};
    if (win::GuidFromString(text, guid)) {
        win::GUID again{};
        if (!win::GuidFromString(win::GuidToString(guid), again) || !(again == guid))
            __builtin_trap();
    }

    // The same bytes as wide text, two to a code unit.
    std::u16string wide;
    for (size_t i = 0; i + 1 < size; i += 2)
        wide.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    win::CLSID clsid{};
    if (win::CLSIDFromString(wide.c_str(), &clsid) == win::NOERROR) {
        win::OLECHAR printed[40];
        if (win::StringFromGUID2(clsid, printed, 40) != 39)
            __builtin_trap();
    }

    // Any bytes cross a BSTR and come back unchanged.
    win::BSTR bstr = win::BstrFromBytes(text);
    if (!bstr || win::BstrToBytes(bstr) != text)
        __builtin_trap();
    win::SysFreeString(bstr);
    return 0;
}
