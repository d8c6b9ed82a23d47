/*
 * Binds the libcurl functions the shell calls to a table of pointers at run time, with LoadCurl
 * naming the library and resolveCurl matching each symbol to its field.
 */
#include "platform/shell/CurlLibrary.h"

#include "platform/base/OnDemandLibrary.h"

namespace win {

namespace {

// Each pointer in CurlLibrary needs its line here: a field added to the struct alone would never
// be resolved.
void resolveCurl(LibrarySymbols& symbols, CurlLibrary& api)
{
    symbols.Resolve("curl_global_init", api.globalInit);
    symbols.Resolve("curl_free", api.free);
    symbols.Resolve("curl_easy_init", api.easyInit);
    symbols.Resolve("curl_easy_cleanup", api.easyCleanup);
    symbols.Resolve("curl_easy_setopt", api.easySetopt);
    symbols.Resolve("curl_easy_perform", api.easyPerform);
    symbols.Resolve("curl_easy_getinfo", api.easyGetinfo);
    symbols.Resolve("curl_easy_strerror", api.easyStrerror);
    symbols.Resolve("curl_url", api.url);
    symbols.Resolve("curl_url_cleanup", api.urlCleanup);
    symbols.Resolve("curl_url_get", api.urlGet);
    symbols.Resolve("curl_url_set", api.urlSet);
}

} // namespace

const CurlLibrary* LoadCurl()
{
    return LoadLibraryOnce<CurlLibrary>(ZX_CURL_LIBRARY, resolveCurl);
}

bool CurlLoaded()
{
    return LibraryLoaded(ZX_CURL_LIBRARY);
}

} // namespace win
