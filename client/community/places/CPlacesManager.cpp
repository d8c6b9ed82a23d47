/*
 * Runs the frame that holds the banner, the place tabs, the status bar and the Find dialog. Create
 * builds the children and asks for places; ShowPlaces later passes an answer to the tabs and
 * banner and brings the frame up. The status bar alternates between a welcome text and a row's
 * text, and m_rowTextShown records which was set last. Window messages can arrive before the
 * children exist, so the handlers check for them first.
 */
#include "client/community/places/CPlacesManager.h"

#include "client/community/dialogs/CFindDlg.h"
#include "client/community/places/IPlacesSite.h"
#include "client/community/places/PlacesStrings.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/RoomPictures.h"

#include <algorithm>

namespace {

constexpr uint32_t kRoomFullColour = 8;

std::string LoadText(IRoomApp& app, unsigned id)
{
    return app.Edition().LoadString(id);
}

} // namespace

CPlacesManager::CPlacesManager(IPlacesSite& site, IAppState& app, IRoomApp& roomApp, CPlacesHistory* favourites)
    : m_site(site), m_app(app), m_roomApp(roomApp), m_favourites(favourites), m_banner(roomApp)
{
    m_roomApp.AddWindow(this);
}

// The children go first, while the manager is still registered with the room app. Left to member
// destruction, they would go only after RemoveWindow.
CPlacesManager::~CPlacesManager()
{
    m_findDialog.reset();
    m_tabRow.reset();
    m_statusBar.reset();
    m_roomApp.RemoveWindow(this);
}

int CPlacesManager::Create(PlacesKind kind)
{
    m_kind = kind;
    m_rowTextShown = false;
    // Static, so the window class is registered on the first call and its name reused by later
    // managers.
    static const win::LPCSTR frameClass = win::AfxRegisterWndClass(
        win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW, win::LoadCursor(nullptr, win::IDC_ARROW),
        static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)),
        win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kIcon)));
    // A failed creation deletes this object: nothing of it may be touched afterwards.
    // Clipping its children keeps the frame's background from painting over the banner and lists.
    if (!win::CFrameWnd::Create(frameClass, LoadText(m_roomApp, kQuickDirectoryCaption).c_str(),
                                kFrameStyle | win::WS_CLIPCHILDREN, win::CRect(), m_site.OwnerWindow()))
        return 0;
    m_banner.Create(this);
    m_tabRow = std::make_unique<CPlacesTabRow>(m_favourites, m_site, m_app, m_roomApp, *this);
    // Only Favourites is opened as asked for; otherwise the site's last tab is used, clamped to a
    // valid kind, so a stored -1 becomes 0.
    m_tabRow->Create(this, kind == PlacesKind::Favourites ? kind : PlacesKind(std::clamp(m_site.GetLastTab(), 0, kPlacesKinds - 1)));
    m_statusBar = std::make_unique<CScrollStatusBar>(m_roomApp);
    m_statusBar->Create(this);
    // The frame was created with an empty rectangle. Its size comes from the tab row and status
    // bar, so both must exist by now, and centring needs the final size.
    RecalcSize();
    CentreOnDesktop(m_hWnd);
    RequestAll();
    // A manager opened for Cool stays hidden here and appears when ShowPlaces delivers an answer.
    if (kind != PlacesKind::Cool)
        ShowWindow(win::SW_SHOW);
    return 1;
}

// Works from the inside out: a 400 by 300 page with a 20 high bar and a 50 high banner needs a 400
// by 370 client area, which CalcWindowRect then enlarges by the frame's borders and caption.
void CPlacesManager::RecalcSize()
{
    if (!m_tabRow)
        return;
    win::CRect page = m_tabRow->GetPageRect();
    page.bottom += (m_statusBar ? m_statusBar->GetHeight() : 0) + m_banner.GetHeight();
    win::CRect window(0, 0, page.Width(), page.Height());
    CalcWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(),
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CPlacesManager::RequestAll()
{
    if (m_hWnd && m_tabRow)
        m_tabRow->RequestAll();
}

void CPlacesManager::SetTabKind(PlacesKind kind)
{
    m_kind = kind;
    if (m_tabRow)
        m_tabRow->ShowTab(kind);
    UpdateStatusText();
}

// An answer that comes without a window or tabs is dropped. The tabs are filled before the frame
// is shown, and the welcome text is set last, replacing any row text set during delivery.
void CPlacesManager::ShowPlaces(uint32_t start, uint32_t unused, bool paged, const TmblList& places,
                                uint32_t total, uint32_t people1, uint32_t people2)
{
    if (!m_hWnd || !m_tabRow)
        return;
    m_tabRow->DeliverResults(start, unused, paged, places, total, people1, people2);
    m_banner.SetPeopleCount(people1 + people2);
    ShowWindow(win::SW_SHOW);
    BringWindowToTop();
    UpdateStatusText();
}

void CPlacesManager::UpdateStatusText()
{
    // Cleared before the check for a bar, so the flag is false even when there is nothing to write
    // to.
    m_rowTextShown = false;
    if (!m_statusBar || !m_statusBar->m_hWnd)
        return;
    std::string prefix;
    win::COLORREF colour = win::GetSysColor(win::COLOR_BTNTEXT);
    switch (m_kind) {
    case PlacesKind::Cool:
        prefix = LoadText(m_roomApp, kWelcomeCommunity);
        break;
    // All has no prefix and shows the common welcome text alone.
    case PlacesKind::All:
        break;
    case PlacesKind::Events:
        prefix = LoadText(m_roomApp, m_site.FirstContainerIsGroup() ? kWelcomeRoomFull : kWelcomeObserveOnly);
        colour = ::GetColor(kRoomFullColour);
        break;
    case PlacesKind::Favourites:
        prefix = LoadText(m_roomApp, kWelcomeFavourites);
        break;
    }
    m_statusBar->SetPaneText(prefix + LoadText(m_roomApp, kPlacesWelcomeText), colour);
}

void CPlacesManager::SetStatus(const std::string& text, bool sticky)
{
    if (!m_statusBar || !m_statusBar->m_hWnd)
        return;
    // Set only once a bar is known to exist; it stays true until UpdateStatusText puts the welcome
    // text back.
    m_rowTextShown = true;
    m_statusBar->SetText(text, sticky ? TRUE : FALSE, std::string());
}

void CPlacesManager::OnSearch()
{
    // One Find dialog at a time: a second request raises the open one.
    if (m_findDialog) {
        m_findDialog->BringWindowToTop();
        return;
    }
    m_findDialog = std::make_unique<CFindDlg>();
    if (!m_findDialog->Make(this, LoadText(m_roomApp, kFindPlacesCaption))) {
        // Dropping the failed dialog lets the next request try again instead of raising a window
        // that was never made.
        m_findDialog.reset();
        return;
    }
    win::CRect frame, find;
    GetWindowRect(&frame);
    m_findDialog->GetWindowRect(&find);
    // Centred across the frame with its top edge at the frame's middle. For a frame at 100, 50
    // sized 400 by 300 and a dialog 200 wide, that is 200, 200.
    m_findDialog->SetWindowPos(nullptr, frame.left + (frame.Width() - find.Width()) / 2,
                               frame.top + frame.Height() / 2, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
}

// The close is posted, not sent, so the calling handler can return before the frame and its
// children are destroyed.
void CPlacesManager::HideAndClose()
{
    ShowWindow(win::SW_HIDE);
    PostMessage(win::WM_CLOSE);
}

win::BOOL CPlacesManager::OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult)
{
    if (message == CFindDlg::kWmFindNext) {
        // The copy of the text is ours whether or not a tab is shown.
        const std::unique_ptr<std::string> text = CFindDlg::TakeFindText(lParam);
        if (m_tabRow && text)
            m_tabRow->FindNext(wParam != 0, *text);
        *pResult = 0;
        return TRUE;
    }
    if (message == CFindDlg::kWmFindClosed) {
        m_findDialog.reset();
        *pResult = 0;
        return TRUE;
    }
    return win::CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CPlacesManager::OnSize(win::UINT type, int cx, int cy)
{
    win::CFrameWnd::OnSize(type, cx, cy);
    if (!m_tabRow)
        return;
    const win::CSize min = m_tabRow->GetMinSize();
    const int barHeight = m_statusBar ? m_statusBar->GetHeight() : 0;
    const int bannerHeight = m_banner.GetHeight();
    // The contents never shrink below the tabs' minimum; a smaller frame cuts them off. With a
    // minimum height of 300, a bar of 20 and a banner of 50, a client height of 200 still gives h
    // = 370 and leaves the tabs 300.
    const int w = std::max(cx, int(min.cx));
    const int h = std::max(cy, int(min.cy) + barHeight + bannerHeight);
    if (m_banner.m_hWnd)
        m_banner.SetWindowPos(nullptr, 0, 0, w, bannerHeight, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    m_tabRow->MoveTo(0, bannerHeight, w, h - barHeight - bannerHeight);
}

void CPlacesManager::OnPaint()
{
    // Constructed even when there is no picture to draw, because it validates the update region;
    // otherwise WM_PAINT would keep coming.
    win::CPaintDC paint(this);
    const win::HDC dc = paint.GetSafeHdc();
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    if (CDib* background = m_roomApp.GetBackgroundPicture())
        DrawBuffered(*background, dc, client);
}

void CPlacesManager::OnDestroy()
{
    // The site hears of the end before the Find dialog and the base class are torn down.
    m_site.OnManagerDestroyed();
    m_findDialog.reset();
    win::CFrameWnd::OnDestroy();
}
