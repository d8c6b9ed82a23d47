/*
 * Hands addresses to the desktop's opener and reports a failed start, whether it is known at once
 * or later.
 */
#include "buddylist/frame/CBrowserLauncher.h"

#include "platform/shell/Shell.h"

CBrowserLauncher::CBrowserLauncher(std::function<void(const std::string& address)> notStarted)
    : m_notStarted(std::move(notStarted))
{
}

void CBrowserLauncher::OpenUrl(const std::string& address)
{
    // The callback may run after the launcher is gone, so it holds copies and a weak reference
    // instead of this; an expired reference silences it.
    const auto tell = [notStarted = m_notStarted, alive = std::weak_ptr<const bool>(m_alive), address] {
        if (notStarted && !alive.expired())
            notStarted(address);
    };
    if (win::ShellOpenUrlReporting(address, [tell](win::DWORD) { tell(); }) == win::UrlOpenResult::Failed)
        tell();
}

void CBrowserLauncher::OpenWebPage(const std::string& address, const std::string& fallback)
{
    OpenUrl(address.empty() ? fallback : address);
}
