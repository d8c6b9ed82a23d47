/*
 * Keeps one browser view filling a frame window. The view object is made while the frame window is
 * being created; Create then picks it up, gives it the event receiver and the mode, and lets it
 * create or attach its browser. Until then m_view is null, and the methods that use the view skip
 * it. A WM_CLOSE only hides the frame, while Close goes on to the framework's closing.
 */
#include "client/browser/frames/CBrowserWnd.h"

#include "client/browser/frames/IBrowserFrameSite.h"
#include "client/browser/view/CBrowser.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxStringIds.h"

using namespace win;

IMPLEMENT_DYNAMIC(CBrowserWnd, CFrameWnd)

namespace {

constexpr int kWidth = 560, kHeight = 450;

} // namespace

CBrowserWnd::CBrowserWnd(IBrowserFrameSite& site, bool forPageFrame) : m_site(site), m_forPageFrame(forPageFrame) {}

std::string CBrowserWnd::CaptionOf(int mode)
{
    switch (mode) {
    case 1: return AfxLoadString(kStrDirectory);
    case 2: return AfxLoadString(kStrEventManagement);
    default: return {};
    }
}

const char* CBrowserWnd::ProtocolWordOf(int mode)
{
    switch (mode) {
    case 1: return "ZX";
    case 2: return "ZXM";
    default: return "ZXS";
    }
}

BOOL CBrowserWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (m_forPageFrame) {
        // Inside the page frame only once the application has started.
        if (HWND pageFrame = m_site.PageFrameWindow()) {
            // The page frame becomes the parent and the style is replaced outright, so the child
            // has no caption or border. Without a page frame the window keeps the style and parent
            // it was given.
            cs.hwndParent = pageFrame;
            cs.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        }
    } else {
        cs.hwndParent = m_site.ChatWindow();
    }
    cs.hMenu = nullptr;
    cs.lpszName = nullptr;
    cs.dwExStyle = 0;
    // Starts off-screen with no size; Create gives the real size and position once the browser is
    // there.
    cs.x = cs.y = -1000;
    cs.cx = cs.cy = 0;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CBrowserWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_viewFactory || !pContext)
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    CBrowser* view = m_viewFactory();
    // A view that fails deletes itself.
    return view && static_cast<CWnd*>(view)->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(), this,
                                                    AFX_IDW_PANE_FIRST, pContext);
}

bool CBrowserWnd::Create(int mode, CBrowserEvents* events, bool create)
{
    // Needs the template to have run, because the active view is the one OnCreateClient made.
    m_view = dynamic_cast<CBrowser*>(GetActiveView());
    if (m_view)
        m_view->SetEvents(events);
    // Comes after m_view is set, so the view has its protocol word before its browser is created
    // or attached.
    SetMode(mode);
    RECT client;
    GetClientRect(&client);
    const bool made = m_view && (create ? m_view->Create(client.left, client.top, client.right, client.bottom, this)
                                        : m_view->Attach(client.left, client.top, client.right, client.bottom, this));
    if (!made) {
        // Cleared first, so that messages during destruction do not reach the view. A frame window
        // deletes itself when destroyed, so after false the caller must drop its pointer.
        m_view = nullptr;
        DestroyWindow();
        return false;
    }
    // The size change reaches OnSize, which fits the view to the new client area.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(CWnd::FromHandle(GetDesktopWindow()));
    if (create)
        ShowWindow(SW_SHOW);
    return true;
}

void CBrowserWnd::SetMode(int mode)
{
    m_mode = mode;
    m_caption = CaptionOf(mode);
    if (m_view)
        m_view->SetProtocolWord(ProtocolWordOf(mode));
    OnUpdateFrameTitle(TRUE);
}

void CBrowserWnd::Navigate(const std::string& address, int useCache, int unused)
{
    if (m_view)
        m_view->Navigate(address, useCache, unused);
}

void CBrowserWnd::Close()
{
    if (!GetSafeHwnd())
        return;
    ShowWindow(SW_HIDE);
    if (m_view && m_view->GetSafeHwnd())
        m_view->Close();
    // Calls the base handler directly, because this class's own OnClose would only hide the frame.
    CFrameWnd::OnClose();
}

void CBrowserWnd::OnClose()
{
    // The member's close hides the frame with the blank page loaded; the next open shows it.
    ShowWindow(SW_HIDE);
    if (m_view) {
        m_view->Stop();
        m_view->OpenOwnPage(m_site.BlankPagePath());
    }
    if (HWND chat = m_site.ChatWindow()) {
        ::win::SetFocus(chat);
        ::win::SetWindowPos(chat, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
}

void CBrowserWnd::OnSize(UINT, int, int)
{
    if (m_view && m_view->GetSafeHwnd()) {
        RECT client;
        GetClientRect(&client);
        m_view->Resize(client.left, client.top, client.right, client.bottom);
    }
}

void CBrowserWnd::RecalcLayout(BOOL)
{
    // The size handler alone places the view.
}

// Replaces the framework's title, which would be built from the document's; the mode's caption is
// the whole title.
void CBrowserWnd::OnUpdateFrameTitle(BOOL)
{
    if (GetSafeHwnd())
        SetWindowText(m_caption.c_str());
}
