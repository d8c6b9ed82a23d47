/*
 * Starts, watches and ends the browser process, and reaches its published window for the item.
 * Launch leaves a process handle and id behind; the handle tells whether the process still runs,
 * and the id finds its window. The item looks the window up anew for each action, so an action
 * simply fails once the browser has gone.
 */
#include "client/browser/external/CNetscapeItem.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/profile/Profile.h"
#include "platform/user/wm/WinUserWm.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The registered program: a user's own choice (the store lives in the home, mode 0700), started
// only when it names an existing regular executable file.
std::string RegisteredServer()
{
    char value[260] = {};
    win::LONG size = sizeof value;
    if (win::RegQueryValue(win::HKEY_CLASSES_ROOT, kNetscapeItemServerKey, value, &size) !=
        win::ERROR_SUCCESS)
        return {};
    struct stat st;
    // The whole value is taken as one absolute path. A quoted path fails the first test, and
    // arguments after the name would count as part of the file name.
    if (value[0] != '/' || stat(value, &st) != 0 || !S_ISREG(st.st_mode) || access(value, X_OK) != 0)
        return {};
    return value;
}

} // namespace

NetscapeServerProcess::~NetscapeServerProcess()
{
    // Only the handle is released; ending the browser is left to End.
    if (m_process)
        win::CloseHandle(m_process);
}

bool NetscapeServerProcess::IsRunning() const
{
    // A zero wait just polls: the handle is signalled once the process has ended, so a timeout
    // means it still runs.
    return m_process && win::WaitForSingleObject(m_process, 0) == win::WAIT_TIMEOUT;
}

bool NetscapeServerProcess::Launch()
{
    if (IsRunning())
        return true;
    const std::string program = RegisteredServer();
    if (program.empty())
        return false;
    win::DWORD id = 0;
    win::HANDLE process = win::SpawnProcess({program}, {}, &id);
    if (!process)
        return false;
    // The handle of an earlier, ended process is replaced only after the new start succeeded.
    if (m_process)
        win::CloseHandle(m_process);
    m_process = process;
    m_processId = id;
    return true;
}

bool NetscapeServerProcess::WaitUntilReady() const
{
    const uint64_t deadline = win::clock::NowMs() + kReadyWaitMs;
    for (;;) {
        // Checked in every round, so a browser that exits early does not cost the full wait. The
        // deadline is tested after the window, which gives at least one look.
        if (!IsRunning())
            return false;
        if (Window())
            return true;
        if (win::clock::NowMs() >= deadline)
            return false;
        win::Sleep(kReadyPollMs);
    }
}

win::HWND NetscapeServerProcess::Window() const
{
    return m_processId ? win::FindProgramWindowOfProcess(m_processId) : nullptr;
}

bool NetscapeServerProcess::End()
{
    if (!IsRunning())
        return false;
    // If the request to end cannot be delivered, the polite wait is skipped and the process is
    // terminated at once.
    if (win::AskProcessToEnd(m_process) &&
        win::WaitForSingleObject(m_process, kPoliteEndMs) == win::WAIT_OBJECT_0)
        return true;
    win::TerminateProcess(m_process, 0);
    win::WaitForSingleObject(m_process, win::INFINITE);
    return true;
}

bool CNetscapeItem::ShowInPlace() const
{
    win::HWND window = GetInPlaceWindow();
    if (!window)
        return false;
    win::RestoreProgramWindow(window);
    return win::SetForegroundProgramWindow(window) != FALSE;
}

bool CNetscapeItem::PostCommand(win::WORD id) const
{
    // The command is posted, so true means it was queued, not that the browser has carried it out.
    win::HWND window = GetInPlaceWindow();
    return window && win::PostProgramMessage(window, win::WM_COMMAND, id, 0);
}
