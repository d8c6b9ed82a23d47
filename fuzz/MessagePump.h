#pragma once
// Dispatches every message the thread has now, then frees the thread's temporary framework
// objects as the program's message loop does once its queue is empty, for fuzz targets that drive
// windows headless: no input leaves them to the next.

#include "platform/framework/HandleMaps.h"
#include "platform/user/core/WinUser.h"

inline void PumpMessages()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&m);
    win::detail::DeleteTempMaps();
}
