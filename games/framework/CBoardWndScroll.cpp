// The board window's size changes: centring in a larger client area, scroll bars in a smaller one.
#include "games/framework/CBoardWnd.h"

#include "games/framework/CGame.h"

void CBoardWnd::OnSize(win::UINT, int cx, int cy)
{
    // Minimising gives zero sizes; the layout is then kept as it was.
    if (cx == 0 || cy == 0 || Ignored())
        return;
    if (!m_resizable) {
        UpdateWindow();
        return;
    }
    // Back to the unscrolled position before the new layout.
    win::ScrollWindow(m_hWnd, 0, -m_view.top, nullptr, nullptr);
    win::ScrollWindow(m_hWnd, -m_view.left, 0, nullptr, nullptr);
    m_view = win::CRect(0, 0, cx, cy);
    // A 600 wide board in an 800 wide client gets (800 - 600) / 2 = 100 on the left; a board that
    // does not fit gets 0 and is scrolled instead.
    m_centring.x = BoardWidth() < cx ? (cx - BoardWidth()) / 2 : 0;
    m_centring.y = BoardHeight() < cy ? (cy - BoardHeight()) / 2 : 0;
    if (m_game)
        m_game->OnSize();
    SetUpScrollBar(true, cx, BoardWidth());
    SetUpScrollBar(false, cy, BoardHeight());
    UpdateWindow();
}

// Sets the bar in coarse steps, not pixels. Client 300 and board 600 give share 0.5, maximum 15
// and page 11, so 15 - 11 + 1 = 5 steps of travel for an excess of 300. From share 1 up the page
// covers the range and Windows hides the bar.
void CBoardWnd::SetUpScrollBar(bool horizontal, int client, int board)
{
    Axis& axis = horizontal ? m_horizontal : m_vertical;
    axis.excess = board - client;
    axis.position = 0;
    const double share = board > 0 ? double(client) / double(board) : 1.0;
    axis.maximum = int((share + 1.0) * 10.0);
    axis.page = int(share * 20.0 + 1.0);
    win::SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    si.nMin = 0;
    si.nMax = axis.maximum;
    si.nPage = win::UINT(axis.page);
    si.nPos = 0;
    SetScrollInfo(horizontal ? win::SB_HORZ : win::SB_VERT, &si, TRUE);
}

void CBoardWnd::OnHScroll(win::UINT code, win::UINT pos, win::CWnd*)
{
    if (!Ignored())
        Scroll(true, code, int(pos));
}

void CBoardWnd::OnVScroll(win::UINT code, win::UINT pos, win::CWnd*)
{
    if (!Ignored())
        Scroll(false, code, int(pos));
}

void CBoardWnd::Scroll(bool horizontal, win::UINT code, int thumb)
{
    Axis& axis = horizontal ? m_horizontal : m_vertical;
    int delta;
    switch (code) {
    case win::SB_LINEUP: delta = -1; break;
    case win::SB_LINEDOWN: delta = 1; break;
    case win::SB_PAGEUP: delta = -2; break;
    case win::SB_PAGEDOWN: delta = 2; break;
    case win::SB_THUMBTRACK: delta = thumb - axis.position; break;
    case win::SB_TOP: delta = -axis.position; break;
    // excess is in pixels, position in steps. With an excess of 300 and a range of 5 the position
    // becomes 300, and the last branch brings it back to 5.
    case win::SB_BOTTOM: delta = axis.excess - axis.position; break;
    default: return;
    }
    // A client nearly as wide as the board leaves no scroll range: nothing to divide by.
    const int range = axis.maximum - axis.page + 1;
    if (range <= 0)
        return;
    axis.position += delta;
    const int viewStart = horizontal ? m_view.left : m_view.top;
    int move;
    // Both ends are worked out from the view's real offset, so rounding left over from the middle
    // steps disappears there.
    if (axis.position <= 0) {
        move = -viewStart;
        axis.position = 0;
    } else if (axis.position < range) {
        // A step is worth excess / range pixels: 300 over 5 moves the board by 60. Multiplying
        // first, in 64 bits, avoids overflow and early truncation.
        move = int(-(long long)delta * axis.excess / range);
    } else {
        move = -(viewStart + axis.excess);
        axis.position = range;
    }
    if (horizontal) {
        win::ScrollWindow(m_hWnd, move, 0, nullptr, nullptr);
        // ToBoard and OnPaint read this offset, so it must move together with the pixels.
        m_view.OffsetRect(move, 0);
    } else {
        win::ScrollWindow(m_hWnd, 0, move, nullptr, nullptr);
        m_view.OffsetRect(0, move);
    }
    SetScrollPos(horizontal ? win::SB_HORZ : win::SB_VERT, axis.position, TRUE);
    UpdateWindow();
}
