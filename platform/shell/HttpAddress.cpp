/*
 * Reduces an address to lower-case scheme, host and port with libcurl's URL parser, so that two
 * addresses can be compared by the server they name. ParseHttpAddress loads the library on demand
 * and copies the parts out through urlPart; IsSameHttpServer compares two such results. When the
 * library cannot be loaded nothing parses, and no two addresses count as the same server.
 */
#include "platform/shell/HttpAddress.h"

#include "platform/base/StrCase.h"

#include "platform/shell/CurlLibrary.h"

#include <memory>

namespace win {

namespace {

// The part, or nullopt when the address has none (or it cannot be read).
std::optional<std::string> urlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl.urlGet(url, part, &text, 0) != CURLUE_OK || !text)
        return std::nullopt;
    // The text is libcurl's and goes back through its own free, so it is copied first.
    std::string out(text);
    curl.free(text);
    return out;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

} // namespace

std::optional<HttpAddressParts> ParseHttpAddress(std::string_view address)
{
    const CurlLibrary* curl = LoadCurl();
    if (!curl)
        return std::nullopt;
    auto cleanup = [curl](CURLU* url) { curl->urlCleanup(url); };
    std::unique_ptr<CURLU, decltype(cleanup)> url(curl->url(), cleanup);
    if (!url)
        return std::nullopt;
    // libcurl needs a terminated string, which a string_view does not promise.
    const std::string text(address);
    if (curl->urlSet(url.get(), CURLUPART_URL, text.c_str(), CURLU_DEFAULT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    std::optional<std::string> scheme = urlPart(*curl, url.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = urlPart(*curl, url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty())
        return std::nullopt;
    HttpAddressParts parts;
    // For "example.com/x" the parser reports https, but the address does not begin with "https:",
    // so the scheme becomes http below.
    parts.scheme = lowerAscii(*scheme);
    // The library's default scheme is https: an address that names none is read as http here.
    if (!EqualsNoCase(address.substr(0, parts.scheme.size() + 1), parts.scheme + ":"))
        parts.scheme = "http";
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    parts.host = lowerAscii(*host);
    parts.port = urlPart(*curl, url.get(), CURLUPART_PORT).value_or("");
    return parts;
}

bool IsSameHttpServer(std::string_view first, std::string_view second)
{
    std::optional<HttpAddressParts> a = ParseHttpAddress(first);
    std::optional<HttpAddressParts> b = ParseHttpAddress(second);
    return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

} // namespace win
