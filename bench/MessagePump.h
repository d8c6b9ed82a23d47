#pragma once
// Dispatches every message the thread has now, for benchmarks that drive windows headless.

#include "platform/user/core/WinUser.h"

namespace bench {

inline void PumpAll()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&m);
}

} // namespace bench
