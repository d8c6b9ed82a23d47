#include "client/media/peer/ThisMachine.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace peer {

bool IsAddressOfThisMachine(uint32_t address)
{
    if ((address >> 24) == 127)
        return true;
    // Asked at each connection: interfaces come and go (a laptop changes networks mid-call).
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool own = false;
    for (const ifaddrs* at = interfaces; at && !own; at = at->ifa_next) {
        if (at->ifa_addr && at->ifa_addr->sa_family == AF_INET)
            own = ntohl(reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr.s_addr) == address;
    }
    freeifaddrs(interfaces);
    return own;
}

} // namespace peer
