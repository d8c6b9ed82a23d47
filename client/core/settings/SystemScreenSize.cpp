/*
 * Passes each query straight to the window manager's metrics and keeps no state.
 */
#include "client/core/settings/SystemScreenSize.h"

#include "platform/user/wm/WinUserWm.h"

int SystemScreenSize::GetScreenWidth()
{
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int SystemScreenSize::GetScreenHeight()
{
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}
