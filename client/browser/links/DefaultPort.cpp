/*
 * Removes an explicit default port from the host part of an address, so that addresses can be
 * compared as text.
 */
#include "client/browser/links/DefaultPort.h"

#include <algorithm>

std::string WithoutDefaultPort(std::string_view address)
{
    std::string out(address);
    const size_t schemeEnd = out.find("://");
    if (schemeEnd == std::string::npos)
        return out;
    const size_t hostStart = schemeEnd + 3;
    const size_t hostEnd = std::min(out.find_first_of("/?#", hostStart), out.size());
    const std::string_view host = std::string_view(out).substr(hostStart, hostEnd - hostStart);
    for (std::string_view port : {":8080", ":80"}) {
        if (host.ends_with(port)) {
            out.erase(hostEnd - port.size(), port.size());
            // The erase shifts the text that host looks into, so host must not be read again.
            break;
        }
    }
    return out;
}
