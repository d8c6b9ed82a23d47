#pragma once
// Dispatches every message the thread has now, for fuzz targets that drive windows headless.

#include "platform/user/core/WinUser.h"

inline void PumpMessages()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&m);
}
