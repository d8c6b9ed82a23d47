#pragma once
// Opens web pages in the member's default browser. The addresses come from server parameters and
// from other members, so only absolute http, https and mailto addresses are opened, each handed
// to the desktop's opener as one argument and never through a shell; anything else is silently
// not opened. When the browser cannot be started for an address, the owner is told, so that the
// member's click does not go unanswered.

#include <functional>
#include <memory>
#include <string>

class CBrowserLauncher
{
public:
    // notStarted hears the address the browser could not be started for, on the user-interface
    // thread; none: failures go untold.
    explicit CBrowserLauncher(std::function<void(const std::string& address)> notStarted = {});

    void OpenUrl(const std::string& address);
    // The first address, or the fallback when the first is empty (the web-page commands' rule).
    void OpenWebPage(const std::string& address, const std::string& fallback);

private:
    std::function<void(const std::string& address)> m_notStarted;
    // Held while the launcher lives: an answer that comes after its owner went is dropped.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
