/*
 * Runs the first pane in one of two modes, told apart by the scrolling flag: still text, or text
 * moving through the pane. Still text goes through WM_SETTEXT, whether it comes from SetText or
 * from the frame, so OnSetTextMessage decides what is shown. Moving text is drawn over the bar
 * after the base class has painted. Both modes share one timer, which either ends a passing text
 * or advances the scroll, so each change of mode stops it first.
 */
#include "client/room/bars/CScrollStatusBar.h"

#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWinApp.h"
#include "widgets/AppPaletteScope.h"

namespace {

// Used for measuring as well as drawing, so that scrollWidth matches what is painted; the system's
// GUI font stands in while there is no chat font.
win::HFONT ScrollFont(IRoomApp& app)
{
    if (win::HFONT chat = app.GetChatFont())
        return chat;
    return static_cast<win::HFONT>(win::GetStockObject(win::DEFAULT_GUI_FONT));
}

} // namespace

const win::MessageMap* CScrollStatusBar::GetMessageMap() const
{
    // Found before the base bar's own WM_SETTEXT entry.
    static const win::MessageMap map(
        win::CStatusBar::GetMessageMap(),
        {
            win::MapMessage(win::WM_SETTEXT, &CScrollStatusBar::OnSetTextMessage),
        });
    return &map;
}

CScrollStatusBar::~CScrollStatusBar()
{
    m_app.RemoveWindow(this);
}

win::BOOL CScrollStatusBar::Create(win::CWnd* parent)
{
    static const win::UINT kOneStretchingPane[] = {win::ID_SEPARATOR};
    if (!CStatusBar::Create(parent, win::WS_CHILD | win::WS_VISIBLE | win::CBRS_BOTTOM,
                            win::AFX_IDW_STATUS_BAR) ||
        !SetIndicators(kOneStretchingPane, 1))
        return FALSE;
    m_app.AddWindow(this);
    return TRUE;
}

int CScrollStatusBar::GetHeight() const
{
    if (!m_hWnd)
        return 0;
    win::CRect window;
    GetWindowRect(&window);
    return window.Height();
}

void CScrollStatusBar::KillBarTimer()
{
    if (m_hWnd)
        KillTimer(kTimerId);
    timerId = 0;
}

void CScrollStatusBar::SetText(const std::string& text, win::BOOL sticky, const std::string& followUp)
{
    // Ended before the new text is set, because StopScrolling puts the scrolled text into the pane
    // itself.
    if (scrolling)
        StopScrolling();
    KillBarTimer();
    // Arrives in OnSetTextMessage before the call returns. An empty text brings up the standing
    // text there, and nothing further is left to do below.
    SetWindowText(text.c_str());
    if (text.empty())
        return;
    if (sticky) {
        standingText = text;
        return;
    }
    if (m_hWnd && SetTimer(kTimerId, kPassingTextTime))
        timerId = kTimerId;
    // Stored only after the passing text is shown; it appears when the timer runs out.
    if (!followUp.empty())
        standingText = followUp;
}

void CScrollStatusBar::SetTextById(win::UINT stringId, win::BOOL sticky)
{
    SetText(win::AfxLoadString(stringId), sticky, std::string());
}

void CScrollStatusBar::SetPaneText(const std::string& text, win::COLORREF color)
{
    if (text.empty())
        return;
    KillBarTimer();
    // The order counts: with the standing text gone, the empty window text really blanks the pane.
    // It must be sent before scrolling is set, since OnSetTextMessage would take it as a reason to
    // stop.
    standingText.clear();
    SetWindowText("");
    scrolling = TRUE;
    scrollOffset = 0;
    scrollText = text;
    scrollColor = color;
    // A memory DC lets the text be measured even when the bar has no window.
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(dc, ScrollFont(m_app));
    win::SIZE size{};
    win::GetTextExtentPoint32(dc, scrollText.data(), int(scrollText.size()), &size);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    scrollWidth = size.cx;
    if (!m_hWnd)
        return;
    win::CRect pane;
    GetItemRect(0, &pane);
    pane.DeflateRect(2, 2);
    InvalidateRect(&pane, FALSE);
    UpdateWindow();
    if (SetTimer(kTimerId, kScrollTickTime))
        timerId = kTimerId;
}

void CScrollStatusBar::StopScrolling()
{
    KillBarTimer();
    // Cleared before the text is set: OnSetTextMessage calls this method while the flag is on, and
    // the two would call each other without end.
    scrolling = FALSE;
    // The text stays, still, as any text set on the bar.
    SetWindowText(scrollText.c_str());
}

win::LRESULT CScrollStatusBar::OnSetTextMessage(win::WPARAM, win::LPARAM lParam)
{
    if (scrolling)
        StopScrolling();
    std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    if (text == kIgnoredText)
        return 0;
    // An empty text and the frame's idle prompt both mean "nothing special to show", so the
    // standing text takes their place.
    if (text.empty() || text == win::AfxLoadString(win::AFX_IDS_IDLEMESSAGE))
        text = standingText;
    paneText = text;
    CStatusBar::SetPaneText(0, paneText.c_str(), TRUE);
    UpdateWindow();
    return TRUE;
}

void CScrollStatusBar::OnUpdateCmdUI(win::CFrameWnd* target, win::BOOL disableIfNoHandler)
{
    CStatusBar::OnUpdateCmdUI(target, disableIfNoHandler);
    // Puts the bar's own text back after the framework's update has gone over the panes.
    CStatusBar::SetPaneText(0, paneText.c_str(), TRUE);
}

void CScrollStatusBar::OnTimer(win::UINT_PTR id)
{
    if (id != kTimerId) {
        CStatusBar::OnTimer(id);
        return;
    }
    if (!scrolling) {
        // The passing text's time is up: the empty text stops the timer and lets the standing text
        // return.
        SetText(std::string(), FALSE, std::string());
        return;
    }
    const win::CRect area = ScrollArea();
    // In a pane 300 wide, a text of 100 runs until the offset reaches 400, where its right end
    // touches the pane's left edge; the next tick starts over at 0.
    if (scrollOffset < area.Width() + scrollWidth)
        scrollOffset += kScrollStep;
    else
        scrollOffset = 0; // the text has left the pane: it comes in again at the right
    // No erasing is needed, as DrawScrollText covers the background itself, which avoids flicker.
    InvalidateRect(&area, FALSE);
    UpdateWindow();
}

win::CRect CScrollStatusBar::ScrollArea() const
{
    win::CRect pane;
    GetItemRect(0, &pane);
    pane.DeflateRect(1, 1);
    return pane;
}

void CScrollStatusBar::OnPaint()
{
    CStatusBar::OnPaint();
    if (scrolling)
        DrawScrollText();
}

void CScrollStatusBar::DrawScrollText()
{
    const win::CRect area = ScrollArea();
    win::CClientDC dc(this);
    AppPaletteScope palette(dc);
    // Keeps text that is still entering or already leaving from running over the pane's edges.
    dc.IntersectClipRect(&area);
    win::HGDIOBJ old = win::SelectObject(dc, ScrollFont(m_app));
    win::TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const int x = area.right - scrollOffset;
    const int y = area.top + (area.Height() - tm.tmHeight) / 2;
    // The opaque background wipes the previous position under the letters; the fill below does the
    // same for the space behind the text. With the right edge at 300, offset 150 and width 100,
    // the text covers 150 to 250 and the fill the last 50.
    dc.SetBkMode(win::OPAQUE);
    dc.SetBkColor(face);
    dc.SetTextColor(scrollColor);
    dc.TextOut(x, y, scrollText);
    if (x + scrollWidth < area.right)
        dc.FillSolidRect(x + scrollWidth, area.top, area.right - (x + scrollWidth), area.Height(), face);
    win::SelectObject(dc, old);
}

void CScrollStatusBar::OnDestroy()
{
    KillBarTimer();
    CStatusBar::OnDestroy();
}
