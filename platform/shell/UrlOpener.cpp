#include "platform/shell/Shell.h"

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/ThreadPort.h"

#include <mutex>
#include <thread>

namespace win {

namespace {

constexpr std::string_view kOpenableSchemes[] = {"http", "https", "mailto"};
constexpr char kUrlHandler[] = "xdg-open";
// How long a started handler is watched for its end: xdg-open fails at once when it finds no
// program, and a browser that cannot start ends within seconds; one still running has started.
constexpr DWORD kHandlerWatchMs = 30000;

std::mutex& spawnHookMutex()
{
    static std::mutex m;
    return m;
}

ShellSpawnHook& spawnHook()
{
    static ShellSpawnHook hook;
    return hook;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeCharacter(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool holdsControlCharacter(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// 0 when the program started, else its error code. The handle is not kept: a reaper of the
// base module collects the process when it ends.
DWORD spawnDetached(const std::vector<std::string>& argv)
{
    ShellSpawnHook hook;
    {
        std::lock_guard lock(spawnHookMutex());
        hook = spawnHook();
    }
    if (hook)
        return hook(argv);
    HANDLE process = SpawnProcess(argv);
    if (!process)
        return GetLastError();
    CloseHandle(process);
    return ERROR_SUCCESS;
}

} // namespace

std::string_view UrlScheme(std::string_view url)
{
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0]))
        return {};
    for (size_t i = 1; i < colon; ++i) {
        if (!isSchemeCharacter(url[i]))
            return {};
    }
    return url.substr(0, colon);
}

bool IsOpenableUrl(std::string_view url)
{
    // An address never holds a raw control character; one that does is no address to open.
    if (holdsControlCharacter(url))
        return false;
    std::string_view scheme = UrlScheme(url);
    for (std::string_view allowed : kOpenableSchemes) {
        if (EqualsNoCase(scheme, allowed))
            return true;
    }
    return false;
}

UrlOpenResult ShellOpenUrl(const std::string& url)
{
    if (!IsOpenableUrl(url)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return UrlOpenResult::Refused;
    }
    // The address begins with its scheme's letter, so the handler cannot take it for an option.
    DWORD error = spawnDetached({kUrlHandler, url});
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return UrlOpenResult::Failed;
    }
    return UrlOpenResult::Opened;
}

UrlOpenResult ShellOpenUrlReporting(const std::string& url, std::function<void(DWORD exitCode)> failed)
{
    if (!IsOpenableUrl(url)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return UrlOpenResult::Refused;
    }
    bool hooked = false;
    {
        std::lock_guard lock(spawnHookMutex());
        hooked = bool(spawnHook());
    }
    std::shared_ptr<ipc::ThreadPort> port = ipc::ThreadPort::ForCurrentThread();
    if (hooked || !port)
        return ShellOpenUrl(url);
    HANDLE process = SpawnProcess({kUrlHandler, url});
    if (!process)
        return UrlOpenResult::Failed;
    std::thread([process, port, failed = std::move(failed)] {
        DWORD exitCode = 0;
        if (WaitForSingleObject(process, kHandlerWatchMs) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(process, &exitCode) && exitCode != 0)
            port->post([failed, exitCode] { failed(exitCode); });
        CloseHandle(process);
    }).detach();
    return UrlOpenResult::Opened;
}

void SetShellSpawnHook(ShellSpawnHook hook)
{
    std::lock_guard lock(spawnHookMutex());
    spawnHook() = std::move(hook);
}

} // namespace win
