/*
 * Applies the shared frame look through the window's own system menu, icons and z-order.
 */
#include "buddylist/messages/MessageWindowFrame.h"

#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"

void PrepareMessageWindowFrame(win::CWnd& window, uint16_t icon)
{
    // FALSE asks for the window's own copy of the menu, so other windows keep theirs.
    if (win::CMenu* menu = window.GetSystemMenu(FALSE)) {
        menu->EnableMenuItem(win::UINT(win::SC_SIZE), win::MF_BYCOMMAND | win::MF_GRAYED);
        menu->EnableMenuItem(win::UINT(win::SC_MAXIMIZE), win::MF_BYCOMMAND | win::MF_GRAYED);
    }
    const win::HICON loaded = win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(icon));
    window.SetIcon(loaded, TRUE);
    window.SetIcon(loaded, FALSE);
}

void SetMessageWindowTopMost(win::CWnd& window, bool topMost)
{
    // HWND_NOTOPMOST is needed to undo the top-most state; the zero position and size are ignored
    // because of the flags.
    if (window.m_hWnd)
        win::SetWindowPos(window.m_hWnd, topMost ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}
