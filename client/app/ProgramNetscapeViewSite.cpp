/*
 * Lets the external browser view reach the splash window, the application and the chat window. The
 * two handle getters look the chat window up anew on each call and give null as soon as one link
 * of the chain is absent.
 */
#include "client/app/ProgramNetscapeViewSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/tips/SplashWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CChatWnd.h"

void ProgramNetscapeViewSite::CloseSplash()
{
    SplashWindow::CloseSplash();
}

void ProgramNetscapeViewSite::RemoveWindow(win::CWnd* window)
{
    m_app.RemoveWindow(window);
}

win::HWND ProgramNetscapeViewSite::ChatBrowserViewParent()
{
    CChatWnd* chat = m_chat.Window();
    win::CWnd* view = chat ? chat->GetBrowserView() : nullptr;
    // A view object whose window is not created also gives null, so GetParent is not called with a
    // null handle.
    return view && view->m_hWnd ? win::GetParent(view->m_hWnd) : nullptr;
}

win::HWND ProgramNetscapeViewSite::ChatStatusBar()
{
    CChatWnd* chat = m_chat.Window();
    CScrollStatusBar* bar = chat ? chat->GetStatusBar() : nullptr;
    return bar ? bar->m_hWnd : nullptr;
}
