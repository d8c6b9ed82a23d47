/*
 * Draws a small tip box over the board's normal painting and sends timer ticks to whoever needs
 * them. Showing or hiding the tip only changes the stored state and invalidates the board; the box
 * itself appears or goes in the next paint.
 */
#include "games/dice/board/CDiceBoardWnd.h"

#include "games/dice/board/DiceBoardLayout.h"
#include "games/framework/CAnimationList.h"
#include "games/framework/CGame.h"
#include "platform/framework/CDC.h"

using namespace diceboard;

CDiceBoardWnd::CDiceBoardWnd(CGame* game, ITipListener& listener, win::CWnd* parent)
    : CBoardWnd(game, parent, win::RECT{0, 0, kBoardWidth, kBoardHeight}, kBackgroundDib,
                win::RECT{0, 0, kBoardWidth, kBoardHeight}, /*resizable=*/true, /*popup=*/true),
      m_listener(listener)
{
}

void CDiceBoardWnd::ShowTip(win::POINT at)
{
    // The box is 78 by 15 and sits below the pointer: for (100, 50) it is 63, 75, 141, 90.
    m_tipRect = {at.x - 37, at.y + 25, at.x + 41, at.y + 40};
    m_tipShown = true;
    InvalidateBoard();
}

void CDiceBoardWnd::HideTip()
{
    if (!m_tipShown)
        return;
    m_tipShown = false;
    InvalidateBoard();
}

void CDiceBoardWnd::PaintArea(win::CDC* dc, win::CRect area)
{
    CBoardWnd::PaintArea(dc, area);
    if (!m_tipShown)
        return;
    // The painted area's client place of board point (0, 0), as the framework's painting puts it.
    const win::CPoint origin = GetOrigin() + GetViewRect().TopLeft();
    (void)area;
    // The paint's own clipping keeps the box inside the update area.
    win::CRect box(m_tipRect);
    // The tip is kept in board coordinates, so it is moved to client coordinates at each paint.
    box.OffsetRect(origin);
    dc->Rectangle(&box);
    win::CFont font;
    font.CreateFont(14, 6, 0, 0, win::FW_NORMAL, 0, 0, 0, win::ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    win::CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(win::RGB(0, 0, 0));
    dc->SetBkMode(win::TRANSPARENT);
    dc->TextOut(box.left + 2, box.top + 1, kTipText);
    // The old font goes back before the local one is destroyed, as GDI must not delete a selected
    // font.
    dc->SelectObject(oldFont);
}

void CDiceBoardWnd::OnTimer(win::UINT_PTR id)
{
    if (IsClosingNow() || !Game() || Game()->IsClosing())
        return;
    if (id == kTipTimer)
        m_listener.OnTipTimer();
    else if (id == CAnimationList::kTimerId)
        Game()->Sprites().List().StepAll();
    else
        CBoardWnd::OnTimer(id);
}
