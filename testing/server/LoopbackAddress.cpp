/*
 * Parses dotted IPv4 text and accepts it only when the first of its four bytes is 127.
 */
#include "testing/server/LoopbackAddress.h"

#include <arpa/inet.h>

namespace zxtest {

std::optional<uint32_t> loopbackAddress(const std::string& text)
{
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1 || (ntohl(address.s_addr) >> 24) != 127)
        return std::nullopt;
    return address.s_addr;
}

} // namespace zxtest
