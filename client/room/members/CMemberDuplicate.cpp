// The copy of a member's avatar that a game control shows on its board.

#include "client/room/members/CMember.h"
#include "client/room/members/IMemberWindows.h"
#include "platform/user/wm/WinUserWm.h"

void CMember::CreateWindow(win::HWND parent)
{
    // Ends an earlier duplicate first, since its handle would be lost once overwritten.
    DestroyWindow();
    m_duplicate = Neighbours().windows.CreateDuplicate(*this, parent, true);
}

void CMember::DestroyWindow()
{
    if (uintptr_t window = m_duplicate) {
        // Forgotten before it is destroyed, so that GetWindow cannot return it meanwhile.
        m_duplicate = 0;
        Neighbours().windows.Destroy(window);
    }
}

void CMember::MoveWindow(int16_t x, int16_t y, int16_t width, int16_t height)
{
    if (!m_duplicate)
        return;
    Neighbours().windows.DropBalloons(m_duplicate);
    unsigned flags = win::SWP_NOZORDER | win::SWP_NOACTIVATE;
    // One -1 is enough: x = -1 with y = 40 leaves the position unchanged altogether.
    if (x == -1 || y == -1)
        flags |= win::SWP_NOMOVE;
    if (width == -1 || height == -1)
        flags |= win::SWP_NOSIZE;
    Neighbours().windows.SetWindowPos(m_duplicate, x, y, width, height, flags);
}
