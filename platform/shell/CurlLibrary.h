#pragma once
// The transfer library, loaded the first time an address is read or a transfer made: linked, it
// and the two dozen libraries it brings (TLS, Kerberos, LDAP, ...) would be loaded by every
// program that uses the shell, most of which never fetch anything.

#include <curl/curl.h>

namespace win {

struct CurlLibrary
{
    decltype(&curl_global_init) globalInit;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_set) urlSet;
};

// The library's functions, loaded once for the process; nothing when it or one of them is missing.
const CurlLibrary* LoadCurl();

// Whether the process has loaded the library (by LoadCurl or otherwise).
bool CurlLoaded();

} // namespace win
