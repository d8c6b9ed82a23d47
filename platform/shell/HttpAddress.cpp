#include "platform/shell/HttpAddress.h"

#include "platform/base/StrCase.h"

#include <curl/curl.h>

#include <memory>

namespace win {

namespace {

struct CurlUrlDeleter
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The part, or nullopt when the address has none (or it cannot be read).
std::optional<std::string> urlPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return std::nullopt;
    std::string out(text);
    curl_free(text);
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
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    if (!url)
        return std::nullopt;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_DEFAULT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    std::optional<std::string> scheme = urlPart(url.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = urlPart(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty())
        return std::nullopt;
    HttpAddressParts parts;
    parts.scheme = lowerAscii(*scheme);
    // The library's default scheme is https: an address that names none is read as http here.
    if (!EqualsNoCase(address.substr(0, parts.scheme.size() + 1), parts.scheme + ":"))
        parts.scheme = "http";
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    parts.host = lowerAscii(*host);
    parts.port = urlPart(url.get(), CURLUPART_PORT).value_or("");
    return parts;
}

bool IsSameHttpServer(std::string_view first, std::string_view second)
{
    std::optional<HttpAddressParts> a = ParseHttpAddress(first);
    std::optional<HttpAddressParts> b = ParseHttpAddress(second);
    return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

} // namespace win
