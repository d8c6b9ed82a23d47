/*
 * Gives the rectangle animator its window access through the program's chat window, asking for the
 * windows afresh on each call because either may be missing.
 */
#include "client/app/sites/ProgramAnimatorSite.h"

#include "client/app/sites/ProgramChatWindow.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"

void ProgramAnimatorSite::RepaintPlaceView(const win::RECT& screenRect)
{
    win::CWnd* view = m_chat.PlaceView();
    // Without a view, or before its window is created, there is nothing to repaint.
    if (!view || !view->m_hWnd)
        return;
    // A copy, since ScreenToClient converts in place and the caller's rectangle is const.
    win::CRect area(screenRect);
    view->ScreenToClient(&area);
    view->InvalidateRect(&area, TRUE);
    // Paints at once instead of waiting for the next paint message.
    view->UpdateWindow();
}

win::HWND ProgramAnimatorSite::ChatWindow()
{
    win::CWnd* chat = m_chat.ChatWindow();
    return chat ? chat->m_hWnd : nullptr;
}
