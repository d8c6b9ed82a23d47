#pragma once
// The parts of an http or https address that say which server it names.

#include <optional>
#include <string>
#include <string_view>

namespace win {

struct HttpAddressParts
{
    std::string scheme; // "http" or "https", lower case
    std::string host;   // lower case; an IPv6 address keeps its brackets
    std::string port;   // the port the address names, empty when it names none
};

// An address without a scheme is read as http; nullopt for another scheme or a malformed
// address. User names and passwords in the address are not part of the server's name.
std::optional<HttpAddressParts> ParseHttpAddress(std::string_view address);

// True when both addresses parse and name the same scheme, host (without regard to case) and
// port: a plain http address is not trusted as the https server of the same host is.
bool IsSameHttpServer(std::string_view first, std::string_view second);

} // namespace win
