// Window-information replies of any shape, as an external browser of either kind would send them.
// What is read is cut from the reply: the location before the first comma, the title after it and
// without a quote.
#include "client/browser/automation/CPlaceDdeClient.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    for (const char* browser : {"Netscape Navigator", "Other Browser"}) {
        const std::optional<BrowserWindowInfo> info = ParseBrowserWindowInfo(reply, browser);
        if (!info)
            continue;
        const size_t comma = reply.find(',');
        if (comma == std::string::npos || reply.compare(1, info->location.size(), info->location) != 0 ||
            info->location.size() + 1 >= comma || info->title.find('"') != std::string::npos ||
            info->title.size() + comma + 2 > reply.size())
            __builtin_trap();
    }
    return 0;
}
