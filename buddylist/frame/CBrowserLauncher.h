#pragma once
// Opens web pages in the member's default browser. The addresses come from server parameters and
// from other members, so only absolute http, https and mailto addresses are opened, each handed
// to the desktop's opener as one argument and never through a shell; anything else is silently
// not opened, as a failed request is never reported.

#include <string>

class CBrowserLauncher
{
public:
    void OpenUrl(const std::string& address);
    // The first address, or the fallback when the first is empty (the web-page commands' rule).
    void OpenWebPage(const std::string& address, const std::string& fallback);
};
