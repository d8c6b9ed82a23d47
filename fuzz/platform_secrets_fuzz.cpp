// The secret store's file of any content: a store that loads keeps every secret it held when
// another is set, the new one reads back, and what it writes loads again; a damaged one is
// refused by every call and left byte for byte as it was.
#include "fuzz/FuzzHome.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Kernel.h"
#include "platform/profile/Profile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string g_store;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_store = fuzzhome::Make("zxsecretsfuzz") + "/secrets.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!win::files::ReplaceFile(g_store, bytes, 0600))
        return 0;
    const std::optional<std::string> before = win::secrets::Get("a");
    const bool damaged = !before && win::GetLastError() != win::ERROR_FILE_NOT_FOUND;
    const bool set = win::secrets::Set("fuzz/new", "value \"with\" quotes\\");
    if (damaged) {
        std::string after;
        if (set || !win::files::ReadFile(g_store, after) || after != bytes)
            __builtin_trap();
        return 0;
    }
    if (!set || win::secrets::Get("fuzz/new") != std::optional<std::string>("value \"with\" quotes\\") ||
        win::secrets::Get("a") != before)
        __builtin_trap();
    return 0;
}
