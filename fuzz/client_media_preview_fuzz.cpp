// The Receive File dialog's preview name from any offered name: what follows the private name
// never holds a separator (the preview stays in the private folder) and is the end of the
// offered name.
#include "client/media/inplaceui/PreviewSuffix.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view offered(reinterpret_cast<const char*>(data), size);
    const std::string suffix = inplaceui::PreviewSuffix(offered);
    if (suffix.find_first_of("/\\") != std::string::npos)
        __builtin_trap();
    if (suffix.size() > offered.size() || offered.substr(offered.size() - suffix.size()) != suffix)
        __builtin_trap();
    return 0;
}
