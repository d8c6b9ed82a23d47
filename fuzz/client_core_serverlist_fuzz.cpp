// "zxserver.hst" of any content: the entries read are written and read again as the same entries,
// and a written entry is one line.
#include "client/core/signon/ServerList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool Same(const std::vector<ServerListEntry>& a, const std::vector<ServerListEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].address != b[i].address)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<ServerListEntry> entries = ParseServerList(bytes);
    for (const ServerListEntry& entry : entries)
        if (entry.name.find_first_of("\t\n") != std::string::npos || entry.address.find('\n') != std::string::npos)
            __builtin_trap();
    if (!Same(ParseServerList(FormatServerList(entries)), entries))
        __builtin_trap();
    return 0;
}
