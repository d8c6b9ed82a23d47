#include "widgets/PendingKeyChar.h"

#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

void RemovePendingControlChar(win::HWND hwnd, win::UINT key)
{
    // With Control held a letter's character is its control code.
    win::MSG msg;
    if (win::PeekMessage(&msg, hwnd, win::WM_CHAR, win::WM_CHAR, win::PM_NOREMOVE) &&
        msg.wParam == win::WPARAM(key & 0x1F))
        win::PeekMessage(&msg, hwnd, win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE);
}
