#include "buddylist/frame/CBrowserLauncher.h"

#include "platform/shell/Shell.h"

void CBrowserLauncher::OpenUrl(const std::string& address)
{
    win::ShellOpenUrl(address);
}

void CBrowserLauncher::OpenWebPage(const std::string& address, const std::string& fallback)
{
    OpenUrl(address.empty() ? fallback : address);
}
