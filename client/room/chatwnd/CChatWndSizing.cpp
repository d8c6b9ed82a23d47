// The chat window's sizing: its saved place, the panes in the layout mode, the banner at its
// spacer, the status bar's panes with the level meter, and what the window layout reads and moves.
#include "client/room/chatwnd/CChatWnd.h"

#include "client/room/balloons/CBalloonManager.h"
#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/framework/CRect.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>
#include <vector>

namespace {

// With the size flag set, the width and height arguments are ignored, which is why PlaceBanner can
// pass zeros for them.
constexpr win::UINT kPlaceOnly = win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE;
constexpr win::UINT kNoZOrder = win::SWP_NOZORDER | win::SWP_NOACTIVATE;

} // namespace

void CChatWnd::RestorePosition()
{
    // A negative width or height stands for no usable saved size, and the window opens maximised.
    // A width of 0 still counts as saved.
    const SavedWindowPlace place = m_site.GetSavedWindowPlace();
    if (place.width >= 0 && place.height >= 0)
        SetWindowPos(nullptr, place.left, place.top, place.width, place.height, kNoZOrder);
    else
        ShowWindow(win::SW_SHOWMAXIMIZED);
}

void CChatWnd::RecalcLayout(win::BOOL bNotify)
{
    win::CFrameWnd::RecalcLayout(bNotify);
    // The framework's OnSize calls RecalcLayout, which lands here. m_inSize makes that inner call
    // stop after the frame's part; otherwise the panes would be laid out twice for one resize.
    if (m_inSize || !m_hWnd)
        return;
    const win::SIZE client = GetClientSize();
    // No size type arrives with this call, so it is worked out from the window's present state.
    LayOutPanes(IsZoomed() ? CWindowLayout::kMaximised : 0, client.cx, client.cy);
}

void CChatWnd::OnSize(win::UINT nType, int cx, int cy)
{
    // The frame's own layout runs first; the panes follow once, for this size type.
    m_inSize = true;
    win::CFrameWnd::OnSize(nType, cx, cy);
    m_inSize = false;
    // The Windows size type is passed on unchanged, so CWindowLayout's constants must keep the
    // same values as the SIZE_ ones.
    if (nType != win::SIZE_MINIMIZED)
        LayOutPanes(int(nType), cx, cy);
}

void CChatWnd::LayOutPanes(int sizeType, int cx, int cy)
{
    if (sizeType == CWindowLayout::kMinimised || !m_tabHost)
        return;
    // The panes go first, because the banner follows a spacer in a row that the layout may have
    // moved. The status bar uses the client width measured afterwards, not cx.
    m_site.WindowLayout().Layout(sizeType, cx, cy);
    PlaceBanner();
    LayOutStatusBar(GetClientSize().cx);
}

void CChatWnd::PlaceBanner()
{
    if (!m_banner || !m_banner->m_hWnd || !m_bannerRow)
        return;
    win::RECT spacer{};
    m_bannerRow->GetTabRect(spacer, CTabRowBase::kByCommand, int(kBannerSpacer));
    // The spacer's corner is used without conversion, so GetTabRect must answer in the coordinates
    // of the banner's parent.
    m_banner->SetWindowPos(nullptr, spacer.left, spacer.top, 0, 0, kPlaceOnly);
}

void CChatWnd::LayOutStatusBar(int clientWidth)
{
    // A client narrower than the fixed right pane would give pane 0 a negative width, so the panes
    // then keep their earlier widths.
    if (!m_statusBar || !m_statusBar->m_hWnd || clientWidth < kStatusPaneWidth)
        return;
    win::UINT id = 0, style = 0;
    int width = 0;
    // Reading the pane first keeps its id and style, so that only the width changes.
    m_statusBar->GetPaneInfo(0, id, style, width);
    m_statusBar->SetPaneInfo(0, id, style, clientWidth - kStatusPaneWidth);
    m_statusBar->GetPaneInfo(1, id, style, width);
    m_statusBar->SetPaneInfo(1, id, style, kStatusPaneWidth);
    // The meter is centred in the right pane. If that pane were 120 wide and the meter 100, a
    // client of 800 would put the meter's left edge at 680 + 10 = 690.
    if (m_levelMeter && m_levelMeter->m_hWnd)
        m_levelMeter->SetWindowPos(nullptr,
                                   (clientWidth - kStatusPaneWidth) + (kStatusPaneWidth - kMeterWidth) / 2,
                                   kMeterTop, kMeterWidth, kMeterHeight, kNoZOrder);
}

void CChatWnd::OnMove(int x, int y)
{
    win::CFrameWnd::OnMove(x, y);
    win::CRect window;
    // The x and y of a move give the client area's corner; the stored position is the outer
    // window's, so it is measured here.
    GetWindowRect(&window);
    m_windowLeft = window.left;
    m_windowTop = window.top;
    // The side pane's seat balloons stand where the window was.
    if (m_tabHost && m_tabHost->sidePane && m_balloons)
        RemoveSidePaneBalloons();
}

// ---- IWindowLayoutHost ----

int CChatWnd::GetLayoutMode()
{
    return m_site.GetLayoutMode();
}

win::SIZE CChatWnd::GetClientSize()
{
    win::CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    return {client.Width(), client.Height()};
}

int CChatWnd::GetTopBarHeight()
{
    // A hidden bar counts as height 0, so the panes take its space. The style bit is read instead
    // of asking IsWindowVisible, so a bar inside a chat window that is itself still hidden counts
    // as shown.
    if (!m_topBar || !m_topBar->m_hWnd || !(m_topBar->GetStyle() & win::WS_VISIBLE))
        return 0;
    win::CRect bar;
    m_topBar->GetWindowRect(&bar);
    return bar.Height();
}

int CChatWnd::GetStatusBarHeight()
{
    if (!m_statusBar || !m_statusBar->m_hWnd || !(m_statusBar->GetStyle() & win::WS_VISIBLE))
        return 0;
    return m_statusBar->GetHeight();
}

bool CChatWnd::HasSidePane()
{
    return m_tabHost && m_tabHost->sidePane;
}

bool CChatWnd::IsSidePaneVisible()
{
    return HasSidePane() && m_tabHost->sidePane->m_hWnd &&
           (m_tabHost->sidePane->GetStyle() & win::WS_VISIBLE);
}

int CChatWnd::GetSidePaneHeight()
{
    if (!HasSidePane() || !m_tabHost->sidePane->m_hWnd)
        return 0;
    win::CRect pane;
    m_tabHost->sidePane->GetWindowRect(&pane);
    return pane.Height();
}

void CChatWnd::SetSidePaneWidth(int width)
{
    if (!HasSidePane() || !m_tabHost->sidePane->m_hWnd)
        return;
    // Position and height stay as they are, and a negative width becomes 0: a request for -15
    // gives 0.
    m_tabHost->sidePane->SetWindowPos(nullptr, 0, 0, std::max(0, width), GetSidePaneHeight(),
                                      win::SWP_NOMOVE | kNoZOrder);
}

void CChatWnd::SetSplitterColumns(int left, int right)
{
    if (!m_outer.m_hWnd)
        return;
    // The splitter only stores these sizes; they take effect at the RecalcLayout in
    // PlaceSplitters, so set columns and rows before placing. The minimum of 0 keeps a narrow pane
    // from being dropped.
    m_outer.SetColumnInfo(0, left, 0);
    m_outer.SetColumnInfo(1, right, 0);
}

void CChatWnd::SetSplitterRows(int page, int chat)
{
    if (!m_inner.m_hWnd)
        return;
    m_inner.SetRowInfo(0, page, 0);
    m_inner.SetRowInfo(1, chat, 0);
}

void CChatWnd::PlaceSplitters(int x, int y, int width, int height)
{
    if (!m_outer.m_hWnd)
        return;
    m_outer.SetWindowPos(nullptr, x, y, width, height, kNoZOrder);
    m_outer.RecalcLayout();
    if (m_inner.m_hWnd)
        m_inner.RecalcLayout();
}

win::RECT CChatWnd::GetWindowScreenRect()
{
    win::CRect window;
    GetWindowRect(&window);
    return window;
}

win::RECT CChatWnd::GetPageScreenRect()
{
    win::CRect page;
    // The room's windows stand on the page frame over the page.
    if (CSpyWnd* spy = GetSpyWnd())
        spy->GetWindowRect(&page);
    return page;
}

bool CChatWnd::IsMaximised()
{
    return IsZoomed() != FALSE;
}

void CChatWnd::ShowMaximised()
{
    ShowWindow(win::SW_SHOWMAXIMIZED);
}

void CChatWnd::RemoveSidePaneBalloons()
{
    // The tab host, its side pane and the balloon manager must all exist. OnMove tests the three
    // before calling, and nothing is tested again here.
    win::CWnd* row = m_tabHost->sidePane;
    // The list shrinks as balloons go; a copy keeps the walk whole.
    const std::vector<CBalloonEntry> entries = m_balloons->Entries();
    for (const CBalloonEntry& entry : entries) {
        // IsChild accepts descendants at any depth, so balloons owned by a control inside the row
        // go as well as the row's own. An owner with two entries is passed to RemoveBalloons
        // twice.
        if (entry.owner == row ||
            (entry.owner && row->m_hWnd && win::IsChild(row->m_hWnd, entry.owner->m_hWnd)))
            m_balloons->RemoveBalloons(entry.owner, false);
    }
}

void CChatWnd::ShowLoadPercent(int percent)
{
    if (m_levelMeter && m_levelMeter->m_hWnd)
        m_levelMeter->SetValue(percent);
}

void CChatWnd::AnimateWhileLoading(bool on)
{
    // The flag is turned round because Animate's second argument holds the banner still, as
    // CSpyWnd::LoadPage uses it: loading on means hold off.
    if (m_banner)
        m_banner->Animate(0, on ? FALSE : TRUE);
}
