/*
 * Moves a page's window to a remembered rectangle, and does nothing until one has been set.
 */
#include "client/community/identity/PagePlacement.h"

#include "platform/user/wm/WinUserWm.h"

void PagePlacement::ApplyPlacement(win::HWND page) const
{
    if (m_placed && page)
        win::MoveWindow(page, m_placement.left, m_placement.top, m_placement.right - m_placement.left,
                        m_placement.bottom - m_placement.top, TRUE);
}
