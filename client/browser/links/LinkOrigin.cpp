#include "client/browser/links/LinkOrigin.h"

#include "client/browser/links/CUrlParser.h"
#include "platform/base/StrCase.h"

namespace {

bool HasSchemeNoCase(const std::string& address, std::string_view scheme)
{
    return address.size() >= scheme.size() &&
           win::EqualsNoCase(std::string_view(address).substr(0, scheme.size()), scheme);
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = win::ToLowerAscii(c);
    return text;
}

// A local page inside the home folder, written as a path or a file address; a path that climbs
// out with "..", written plainly or in escapes ("%2e%2e"), is none.
bool IsLocalPageIn(const std::string& page, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string path = page;
    if (HasSchemeNoCase(path, "file://"))
        path.erase(0, 7);
    else if (path.find(':') != std::string::npos)
        return false;
    std::string prefix = folder;
    if (prefix.back() != '/')
        prefix += '/';
    return path.compare(0, prefix.size(), prefix) == 0 &&
           CUrlParser::DecodeEscapes(path).find("..") == std::string::npos;
}

bool IsDomainOrSubdomain(const std::string& host, const std::string& domain)
{
    if (host.empty() || domain.empty())
        return false;
    if (host == domain)
        return true;
    return host.size() > domain.size() + 1 && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

bool ServesPlainHttp(const TrustedPages& trusted)
{
    for (const std::string& service : trusted.servicePages)
        if (HasSchemeNoCase(service, "http://"))
            return true;
    return HasSchemeNoCase(trusted.editionDomain, "http://");
}

// The origin of an http(s) address as scheme, host and port, each written one way ("http://host:80"
// and "http://HOST" are one origin); empty for other addresses.
std::string WebOrigin(const std::string& address)
{
    const bool secure = HasSchemeNoCase(address, "https://");
    if (!secure && !HasSchemeNoCase(address, "http://"))
        return std::string();
    const size_t start = secure ? 8 : 7;
    const size_t end = address.find_first_of("/?#\\", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    const size_t colon = authority.find(':');
    std::string port = colon == std::string::npos ? std::string() : authority.substr(colon + 1);
    if (port.empty())
        port = secure ? "443" : "80";
    const std::string host = HostOfWebAddress(address);
    return host.empty() ? std::string() : (secure ? "https://" : "http://") + host + ":" + port;
}

} // namespace

std::string HostOfWebAddress(const std::string& address)
{
    size_t start;
    if (HasSchemeNoCase(address, "http://"))
        start = 7;
    else if (HasSchemeNoCase(address, "https://"))
        start = 8;
    else
        return std::string();
    const size_t end = address.find_first_of("/?#\\", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    const size_t colon = authority.find(':');
    if (colon != std::string::npos)
        authority.erase(colon);
    return LowerAscii(authority);
}

bool IsTrustedPage(const std::string& page, const TrustedPages& trusted, bool forAction)
{
    if (IsLocalPageIn(page, trusted.homeFolder))
        return true;
    const std::string host = HostOfWebAddress(page);
    if (host.empty())
        return false;
    // A plain http page can be anyone's on the way; it counts only where the community's own
    // pages are plain http themselves (a community without TLS, the test server's).
    if (!HasSchemeNoCase(page, "https://") && !ServesPlainHttp(trusted))
        return false;
    // The auditorium's page is any member's choice of place: only its own origin, not every page
    // of its host, speaks for the event.
    if (forAction && !WebOrigin(trusted.auditoriumPage).empty() &&
        WebOrigin(page) == WebOrigin(trusted.auditoriumPage))
        return true;
    if (host == LowerAscii(trusted.communityHost))
        return true;
    for (const std::string& service : trusted.servicePages)
        if (const std::string serviceHost = HostOfWebAddress(service); !serviceHost.empty() && host == serviceHost)
            return true;
    const std::string domainHost = HostOfWebAddress(trusted.editionDomain);
    return IsDomainOrSubdomain(host, domainHost.empty() ? LowerAscii(trusted.editionDomain) : domainHost);
}

bool IsTrustedLinkOrigin(const LinkOrigin& origin, const TrustedPages& trusted, bool forAction)
{
    if (!origin.fromPage)
        return true;
    return origin.clicked && IsTrustedPage(origin.page, trusted, forAction);
}
