#include "platform/shell/CurlLibrary.h"

#include <dlfcn.h>

namespace win {

namespace {

template <typename Function> bool resolveCurl(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary* loadCurl()
{
    void* library = dlopen(ZX_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // Kept for the rest of the process, as a linked library would be.
    static CurlLibrary api;
    const bool complete =
        resolveCurl(library, "curl_global_init", api.globalInit) &&
        resolveCurl(library, "curl_free", api.free) && resolveCurl(library, "curl_easy_init", api.easyInit) &&
        resolveCurl(library, "curl_easy_cleanup", api.easyCleanup) &&
        resolveCurl(library, "curl_easy_setopt", api.easySetopt) &&
        resolveCurl(library, "curl_easy_perform", api.easyPerform) &&
        resolveCurl(library, "curl_easy_getinfo", api.easyGetinfo) &&
        resolveCurl(library, "curl_easy_strerror", api.easyStrerror) &&
        resolveCurl(library, "curl_url", api.url) &&
        resolveCurl(library, "curl_url_cleanup", api.urlCleanup) &&
        resolveCurl(library, "curl_url_get", api.urlGet) && resolveCurl(library, "curl_url_set", api.urlSet);
    return complete ? &api : nullptr;
}

} // namespace

const CurlLibrary* LoadCurl()
{
    static const CurlLibrary* const loaded = loadCurl();
    return loaded;
}

bool CurlLoaded()
{
    void* library = dlopen(ZX_CURL_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace win
