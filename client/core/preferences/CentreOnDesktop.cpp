/*
 * Moves a window so that the space left over on the desktop is split evenly on opposite sides.
 */
#include "client/core/preferences/CentreOnDesktop.h"

#include "platform/user/wm/WinUserWm.h"

void CentreOnDesktop(win::HWND window)
{
    win::RECT desktop{}, own{};
    win::GetWindowRect(win::GetDesktopWindow(), &desktop);
    win::GetWindowRect(window, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    // A 400-wide window on a desktop spanning 0 to 1920 gets left 760.
    win::SetWindowPos(window, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                      desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}
