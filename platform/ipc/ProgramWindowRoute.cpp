/*
 * Finds a window by class and sends it a hand-over record, waiting at most the channel's send
 * time-out for the reply.
 */
#include "platform/ipc/ProgramWindowRoute.h"

#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

namespace programwindows {

win::HWND Find(const char* className)
{
    return win::FindWindow(className, nullptr);
}

bool Send(win::HWND target, win::HWND sender, HandoverRecord& record)
{
    if (!target)
        return false;
    win::COPYDATASTRUCT cds = record.View();
    win::DWORD_PTR result = 0;
    // Nonzero means that a reply came; the window's own answer in result is dropped.
    return win::SendMessageTimeout(target, win::WM_COPYDATA, reinterpret_cast<win::WPARAM>(sender),
                                   reinterpret_cast<win::LPARAM>(&cds), win::SMTO_NORMAL,
                                   win::kProgramSendTimeoutMs, &result) != 0;
}

} // namespace programwindows
