#pragma once
// The top windows of the suite's other programs (the buddy list, the directory), reached over
// the user-private channel: a program of another user is never found nor sent to. Every call
// of the client core to another program's window goes through here, so the route it takes is
// changed in this one place.

#include "client/core/HandoverRecord.h"
#include "platform/base/WinTypes.h"

namespace programwindows {

// The first top window of the class that this or another program of the user published; null
// when none is there.
win::HWND Find(const char* className);
// Sends the record synchronously (WM_COPYDATA, wParam the sender window); true when the
// receiving window took it.
bool Send(win::HWND target, win::HWND sender, HandoverRecord& record);

} // namespace programwindows
