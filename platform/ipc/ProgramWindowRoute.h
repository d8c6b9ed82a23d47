#pragma once
// The top windows of the suite's other programs (the buddy list, the directory), reached with
// the plain window calls, which the platform's program channel extends to the windows other
// programs of the same user published: a program of another user is never found nor sent to.
// Every call of the client core to another program's window goes through here.

#include "platform/ipc/HandoverRecord.h"
#include "platform/base/WinTypes.h"

namespace programwindows {

// The first top window of the class that this or another program of the user published; null
// when none is there.
win::HWND Find(const char* className);
// Sends the record synchronously (WM_COPYDATA, wParam the sender window); true when the
// receiving window took it.
bool Send(win::HWND target, win::HWND sender, HandoverRecord& record);

} // namespace programwindows
