// Hand-over files and community-server lists of any content.
#include "client/browser/links/CPlaceAddress.h"
#include "client/core/signon/ServerList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The same bytes are used three times: parsed in memory as a server list, then written out as both
// the list file and the hand-over file, which one CPlaceAddress is given together.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const ServerListEntry& entry : ParseServerList(bytes))
        if (entry.name.find('\n') != std::string::npos || entry.address.find('\n') != std::string::npos)
            __builtin_trap();

    // This must be a writable array, as mkdtemp replaces the six X's in place with a unique
    // suffix.
    char folder[] = "/tmp/handoverfuzzXXXXXX";
    if (!mkdtemp(folder))
        return 0;
    const std::string list = std::string(folder) + "/zxserver.hst";
    const std::string handover = std::string(folder) + "/handover";
    for (const std::string& path : {list, handover})
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    PlaceAddressContext context;
    context.servers.defaultServer = "default.example";
    context.serverListPath = list;
    CPlaceAddress place(context);
    place.ParseCommandLine(handover);
    // Both files go first, because rmdir removes only an empty folder and each input makes a new
    // one.
    std::remove(handover.c_str());
    std::remove(list.c_str());
    rmdir(folder);
    return 0;
}
