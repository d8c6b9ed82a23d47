/*
 * Shows a line or more of text in a popup that appears by way of two timers. ShowFor hides the
 * window, sets the text and starts the placing timer; Place then moves the window and either shows
 * it at once or starts the show timer. Setting the text also sizes the window through OnSetText,
 * so the width is settled before Place uses it. Showing sets shownBefore, which skips the longer
 * wait; Hide leaves it set and Cancel clears it. Create comes first, because it makes the font
 * used for measuring and painting.
 */
#include "widgets/CNameBubble.h"

#include "platform/framework/CPaintDC.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/IWidgetHost.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

win::HFONT g_bubbleFont = nullptr; // made once, lives as long as the process
int g_bubbleLineHeight = 0;

// Swiss family, the default face, a cell height of 8 points on the screen.
void MakeBubbleFont()
{
    if (g_bubbleFont)
        return;
    win::HDC screen = win::GetDC(nullptr);
    // A point is 1/72 inch, and the division rounds down: at 96 pixels an inch, 8 * 96 / 72 gives
    // 10.
    const int cellHeight = 8 * win::GetDeviceCaps(screen, win::LOGPIXELSY) / 72;
    g_bubbleFont = win::CreateFont(cellHeight, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::DEFAULT_CHARSET,
                                   win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                                   win::VARIABLE_PITCH | win::FF_SWISS, nullptr);
    // Text metrics describe the font selected in the device context, so the font goes in before
    // measuring, and the old one returns before the context is released.
    win::HGDIOBJ old = win::SelectObject(screen, g_bubbleFont);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(screen, &tm);
    win::SelectObject(screen, old);
    win::ReleaseDC(nullptr, screen);
    // OnSetText adds the same six border widths. A 13 pixel line without leading and with 1 pixel
    // borders gives 19.
    g_bubbleLineHeight = tm.tmHeight + tm.tmExternalLeading + 6 * win::GetSystemMetrics(win::SM_CYBORDER);
}

// One brush per background the program asks for, made once and kept as long as the process.
win::LPCSTR BubbleWindowClass(win::COLORREF color)
{
    static std::map<win::COLORREF, win::HBRUSH> brushes;
    // A new colour gets a null entry here, which is filled through the reference. The window class
    // goes on using the brush, so it must not be deleted.
    win::HBRUSH& background = brushes[color];
    if (!background)
        background = win::CreateSolidBrush(color);
    return win::AfxRegisterWndClass(
        win::CS_HREDRAW | win::CS_VREDRAW | win::CS_SAVEBITS | win::CS_BYTEALIGNCLIENT, nullptr, background);
}

} // namespace

const win::MessageMap* CNameBubble::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapMessage(win::WM_SETTEXT, &CNameBubble::OnSetText),
                                     });
    return &map;
}

CNameBubble::CNameBubble() : CNameBubble(WidgetHost()) {}

CNameBubble::~CNameBubble()
{
    // Only a bubble that Create added to the host is removed from it.
    if (created)
        m_host.RemoveWindow(this);
}

int CNameBubble::GetLineHeight()
{
    return g_bubbleLineHeight;
}

win::BOOL CNameBubble::Create(win::CWnd* parent)
{
    MakeBubbleFont();
    // The window starts without a size; OnSetText gives it one. The background colour is read here
    // once, so a later change at the host does not reach this bubble.
    if (!CreateEx(win::WS_EX_TOOLWINDOW, BubbleWindowClass(m_host.GetBubbleBackground()), "",
                  win::WS_POPUP | win::WS_BORDER, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr, nullptr))
        return FALSE;
    created = TRUE;
    m_host.AddWindow(this);
    return TRUE;
}

void CNameBubble::ShowFor(int x, int y, const std::string& text, win::LONG_PTR showValue)
{
    if (!m_hWnd)
        return;
    const bool wasVisible = IsWindowVisible();
    // Drops a placement still waiting, so of several quick calls only the last is placed.
    win::KillTimer(m_hWnd, kPlaceTimer);
    ShowWindow(win::SW_HIDE);
    // What the bubble covered is repainted before anything else happens.
    if (wasVisible)
        if (win::HWND owner = win::GetWindow(m_hWnd, win::GW_OWNER))
            win::RedrawWindow(owner, nullptr, nullptr, win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
    // This sends WM_SETTEXT, and OnSetText resizes the window while it is hidden.
    SetWindowText(text.c_str());
    if (text.empty())
        return;
    // Place runs later from the timer, so the arguments are kept in members until then.
    m_placeX = x;
    m_placeY = y;
    m_placeValue = showValue;
    SetTimer(kPlaceTimer, kPlaceDelay);
}

void CNameBubble::Place()
{
    // A window timer repeats until it is killed, and the placement is wanted once.
    win::KillTimer(m_hWnd, kPlaceTimer);
    int x = m_placeX;
    if (x < 0) {
        win::CRect window;
        GetWindowRect(&window);
        // With x = -300 and a window 80 wide this gives 300 - 40 = 260, so the bubble's middle
        // lies at 300.
        x = -x - window.Width() / 2;
    }
    // Not activating the window leaves the keyboard focus where the user is typing.
    win::SetWindowPos(m_hWnd, win::HWND_TOP, x, m_placeY, 0, 0, win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    value = m_placeValue;
    if (shownBefore) {
        ShowWindow(win::SW_SHOWNA);
    } else if (SetTimer(kShowTimer, kShowDelay)) {
        timerState = kTimerRunning;
    } else {
        // If no timer can be had, the bubble appears at once instead of staying hidden.
        ShowWindow(win::SW_SHOWNA);
        shownBefore = TRUE;
    }
}

void CNameBubble::StopTimers()
{
    if (!m_hWnd)
        return;
    win::KillTimer(m_hWnd, kPlaceTimer);
    win::KillTimer(m_hWnd, kShowTimer);
    timerState = kTimerNone;
}

void CNameBubble::Hide()
{
    if (!m_hWnd)
        return;
    ShowWindow(win::SW_HIDE);
    // shownBefore stays as it is, so a bubble that follows a shown one skips the one-second wait.
    StopTimers();
}

void CNameBubble::Cancel()
{
    if (!m_hWnd)
        return;
    ShowWindow(win::SW_HIDE);
    // A bubble still waiting for its second would otherwise appear after all, with nothing under
    // the pointer any more.
    StopTimers();
    shownBefore = FALSE;
}

void CNameBubble::OnTimer(win::UINT_PTR id)
{
    if (id == kPlaceTimer) {
        Place();
        return;
    }
    if (id != kShowTimer) {
        CWnd::OnTimer(id);
        return;
    }
    win::KillTimer(m_hWnd, kShowTimer);
    // Killing a timer does not remove a WM_TIMER already in the queue. The state keeps such a late
    // message from showing a bubble that was hidden meanwhile.
    if (timerState == kTimerRunning) {
        ShowWindow(win::SW_SHOWNA);
        shownBefore = TRUE;
    }
    timerState = kTimerNone;
}

win::LRESULT CNameBubble::OnSetText(win::WPARAM, win::LPARAM lParam)
{
    // The default handling stores the text, which OnPaint later reads back.
    const win::LRESULT result = Default();
    const std::string_view text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    win::HDC dc = win::GetDC(m_hWnd);
    win::HGDIOBJ old = win::SelectObject(dc, g_bubbleFont);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);
    int widest = 0, height = 0;
    size_t start = 0;
    // The window gets the width of the widest line and the height of all lines. "Ann\nBob" counts
    // two lines, and an empty text still counts one.
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        win::SIZE size{};
        win::GetTextExtentPoint32(dc, line.data(), int(line.size()), &size);
        widest = std::max(widest, int(size.cx));
        height += tm.tmHeight;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    win::SelectObject(dc, old);
    win::ReleaseDC(m_hWnd, dc);
    // The six border widths are one on each side for the window's border and two on each side for
    // the inset in OnPaint. Changing one of these means changing the other, or lines would wrap or
    // be cut.
    SetWindowPos(nullptr, 0, 0, widest + 6 * win::GetSystemMetrics(win::SM_CXBORDER),
                 height + 6 * win::GetSystemMetrics(win::SM_CYBORDER),
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    return result;
}

void CNameBubble::OnPaint()
{
    win::CPaintDC dc(this);
    // Declared after dc, so the palette is put back while the device context still exists.
    AppPaletteScope palette(dc);
    win::HGDIOBJ old = win::SelectObject(dc, g_bubbleFont);
    dc.SetBkMode(win::TRANSPARENT);
    dc.SetTextColor(win::RGB(0, 0, 0));
    win::CRect inside;
    GetClientRect(&inside);
    inside.DeflateRect(2 * win::GetSystemMetrics(win::SM_CXBORDER),
                       2 * win::GetSystemMetrics(win::SM_CYBORDER));
    // Without DT_NOPREFIX an ampersand in the text would turn into an underline.
    dc.DrawText(GetWindowText(), &inside, win::DT_WORDBREAK | win::DT_NOPREFIX);
    win::SelectObject(dc, old);
}
