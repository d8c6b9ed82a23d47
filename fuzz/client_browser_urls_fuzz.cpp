// Addresses of any shape through the checks that decide what is opened or trusted: the address
// policy, the shell's scheme rule, the http server comparison and the link origins. The input is
// two addresses separated by the first byte 0 (the second is empty without one).
#include "client/browser/links/CUrlParser.h"
#include "client/browser/links/LinkOrigin.h"
#include "client/core/commands/AddressPolicy.h"
#include "client/core/commands/IPlaceLinkParsers.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/shell/HttpAddress.h"
#include "platform/shell/Shell.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct RecordingLinkParsers : IPlaceLinkParsers
{
    void HandleLink(const std::string& address) override { handed.push_back(address); }
    bool IsPlaceLink(const std::string&) override { return false; }
    PlaceCommand ParseCommandLine(const std::string&) override
    {
        __builtin_trap(); // the address policy never reads a command line
    }
    std::vector<std::string> handed;
};

bool IsOneOf(std::string_view scheme, std::initializer_list<std::string_view> schemes)
{
    for (std::string_view s : schemes)
        if (win::EqualsNoCase(scheme, s))
            return true;
    return false;
}

bool HoldsUpperCase(std::string_view text)
{
    for (char c : text)
        if (c >= 'A' && c <= 'Z')
            return true;
    return false;
}

void CheckScheme(const std::string& address)
{
    // The policy and the shell read a scheme by one rule; it is the text before the first ':'.
    const std::string_view scheme = AddressScheme(address);
    if (scheme != win::UrlScheme(address))
        __builtin_trap();
    if (!scheme.empty() && (address.compare(0, scheme.size() + 1, std::string(scheme) + ":") != 0 ||
                            scheme.find(':') != std::string_view::npos))
        __builtin_trap();
    if (win::IsOpenableUrl(address)) {
        if (!IsOneOf(scheme, {"http", "https", "mailto"}))
            __builtin_trap();
        for (char c : address)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                __builtin_trap();
    }
}

void CheckPolicy(const std::string& address)
{
    std::vector<std::string> opened;
    RecordingLinkParsers parsers;
    const AddressOutcome outcome = FollowAddress(
        address, [&](const std::string& a) { opened.push_back(a); }, parsers);
    const std::string_view scheme = win::UrlScheme(address);
    switch (outcome) {
    case AddressOutcome::Opened:
        // Only http and https are opened, once, as given, and nothing else is done with it.
        if (opened != std::vector<std::string>{address} || !parsers.handed.empty() ||
            !IsOneOf(scheme, {"http", "https"}))
            __builtin_trap();
        break;
    case AddressOutcome::HandedToParser:
        if (parsers.handed != std::vector<std::string>{address} || !opened.empty() ||
            !IsOneOf(scheme, {"zx", "zxm"}))
            __builtin_trap();
        break;
    case AddressOutcome::Refused:
        if (!opened.empty() || !parsers.handed.empty() || IsOneOf(scheme, {"http", "https", "zx", "zxm"}))
            __builtin_trap();
        break;
    }
}

void CheckHttpAddress(const std::string& first, const std::string& second)
{
    const std::optional<win::HttpAddressParts> parts = win::ParseHttpAddress(first);
    if (parts) {
        if ((parts->scheme != "http" && parts->scheme != "https") || parts->host.empty() ||
            HoldsUpperCase(parts->host) || HoldsUpperCase(parts->scheme))
            __builtin_trap();
        for (char c : parts->port)
            if (c < '0' || c > '9')
                __builtin_trap();
    }
    // Every address that parses names its own server; the comparison is symmetric and takes
    // the scheme into account.
    if (win::IsSameHttpServer(first, first) != parts.has_value())
        __builtin_trap();
    const bool same = win::IsSameHttpServer(first, second);
    if (same != win::IsSameHttpServer(second, first))
        __builtin_trap();
    if (same) {
        const std::optional<win::HttpAddressParts> other = win::ParseHttpAddress(second);
        if (!parts || !other || parts->scheme != other->scheme || parts->host != other->host ||
            parts->port != other->port)
            __builtin_trap();
    }
}

void CheckOrigin(const std::string& page)
{
    const std::string host = HostOfWebAddress(page);
    if (HoldsUpperCase(host) || host.find_first_of("/?#\\@:") != std::string::npos)
        __builtin_trap();
    if (!host.empty() && !CUrlParser::StartsWithNoCase("http://", page) &&
        !CUrlParser::StartsWithNoCase("https://", page))
        __builtin_trap();

    const TrustedPages trusted{"/home/zx",
                               "chat.example.com",
                               {"http://events.example.net/x.htm"},
                               "example.org",
                               "http://stage.example.info/hall.htm"};
    const LinkOrigin origin = LinkOrigin::Page(page);
    const bool forLogin = IsTrustedLinkOrigin(origin, trusted, /*forAction=*/false);
    // What may raise a login link may raise an action too.
    if (forLogin && !IsTrustedLinkOrigin(origin, trusted, /*forAction=*/true))
        __builtin_trap();
    // A page trusted without a web host is a local page that stays in the home folder.
    if (forLogin && host.empty() && CUrlParser::DecodeEscapes(page).find("..") != std::string::npos)
        __builtin_trap();
    if (!IsTrustedLinkOrigin(LinkOrigin::Client(), trusted, /*forAction=*/false))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (win::trace::SetNone(), true);
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    const std::string first(input.substr(0, zero));
    const std::string second(zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1));
    for (const std::string& address : {first, second}) {
        CheckScheme(address);
        CheckPolicy(address);
        CheckOrigin(address);
    }
    CheckHttpAddress(first, second);
    return 0;
}
