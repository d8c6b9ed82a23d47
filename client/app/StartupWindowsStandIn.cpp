/*
 * Makes, places and destroys the chat window in a frame it holds by reference, so the pointer
 * given out is borrowed and must not be deleted. TakeWindowLayout stores the rectangle that
 * PlaceChatWindow reads and so has to run before it. The remaining creators return null or false.
 */
#include "client/app/StartupWindowsStandIn.h"

#include "client/app/ChatFrameStandIn.h"
#include "client/app/NotBuiltYet.h"
#include "platform/framework/CWinApp.h"

win::CWnd* StartupWindowsStandIn::CreateChatWindow()
{
    win::CWinApp* app = win::AfxGetApp();
    return m_frame.Make(app ? app->m_strAppName : std::string()) ? &m_frame : nullptr;
}

void StartupWindowsStandIn::TakeWindowLayout(const std::string& /*layout*/, int x, int y, int width,
                                             int height)
{
    // Width and height become right and bottom edges: x 10, y 20, width 300 and height 200 are
    // kept as {10, 20, 310, 220}.
    m_saved = {x, y, x + width, y + height};
}

void StartupWindowsStandIn::PlaceChatWindow()
{
    if (!m_frame.GetSafeHwnd())
        return;
    // Only the differences count, so negative coordinates are accepted, while a zero or negative
    // width or height, like the initial all-zero rectangle, leads to the maximised window.
    if (m_saved.right > m_saved.left && m_saved.bottom > m_saved.top) {
        m_frame.MoveWindow(m_saved.left, m_saved.top, m_saved.right - m_saved.left,
                           m_saved.bottom - m_saved.top);
        m_frame.ShowWindow(win::SW_SHOW);
    } else {
        m_frame.ShowWindow(win::SW_SHOWMAXIMIZED);
    }
}

void StartupWindowsStandIn::DestroyChatWindow()
{
    // Makes a repeated call, or one without a created window, do nothing.
    if (!m_frame.GetSafeHwnd())
        return;
    m_frame.ShowWindow(win::SW_HIDE);
    m_frame.DestroyWindow();
}

win::CWnd* StartupWindowsStandIn::CreateStatusPicture(win::HWND /*parent*/)
{
    NotBuiltYet("community features", "CreateStatusPicture");
    return nullptr;
}

win::CDocTemplate* StartupWindowsStandIn::CreateDocumentTemplate(CRarozedApp::BrowserClass /*viewClass*/)
{
    NotBuiltYet("browser frame", "CreateDocumentTemplate");
    return nullptr;
}

bool StartupWindowsStandIn::Make(StartupObject /*object*/)
{
    NotBuiltYet("start-up companion objects", "Make");
    return false;
}
