/*
 * Puts a balloon at one of the four corners of its owner and draws its outline with an opening
 * towards the owner. Place tests the corners with CornerShows and Fits, keeps the chosen one in
 * side and moves the window; DrawFrame reads side to find the edge that gets the opening. Width
 * and height must be set before Place, and a change of side needs a new drawing of the frame.
 */
#include "client/room/balloons/CBalloonBaseWnd.h"

win::POINT CBalloonBaseWnd::PositionFor(int candidate, const win::RECT& o) const
{
    const bool right = candidate == kAboveRight || candidate == kBelowRight;
    const bool below = candidate == kBelowLeft || candidate == kBelowRight;
    // On a right side the balloon's left edge lies kOverlapX inside the owner's right edge; on a
    // left side its right edge lies as far inside the owner's left edge.
    return win::POINT{right ? o.right - kOverlapX : o.left + kOverlapX - width,
                      below ? o.bottom - kOverlapY : o.top - height + kOverlapY};
}

bool CBalloonBaseWnd::CornerShows(int candidate, const win::RECT& o, win::CWnd* owner) const
{
    // One pixel inside the owner's corner on that side: a balloon there would point at a corner
    // that some other window covers.
    const bool right = candidate == kAboveRight || candidate == kBelowRight;
    const bool below = candidate == kBelowLeft || candidate == kBelowRight;
    // A RECT's right and bottom lie just outside it, hence 2 there against 1 at left and top: an
    // owner from 100 to 150 is probed at x 101 or 148.
    const win::POINT corner{right ? o.right - 2 : o.left + 1, below ? o.bottom - 2 : o.top + 1};
    return owner && win::WindowFromPoint(corner) == owner->m_hWnd;
}

bool CBalloonBaseWnd::Fits(int candidate, const win::RECT& a, const win::RECT& ownerRect) const
{
    const win::POINT at = PositionFor(candidate, ownerRect);
    return at.x >= a.left && at.x + width < a.right && at.y >= a.top && at.y + height < a.bottom;
}

void CBalloonBaseWnd::Place(const win::RECT& anchorRect, const win::RECT& ownerRect, win::CWnd* owner,
                            int wanted)
{
    side = kNoSide;
    // A wanted value outside the four sides is passed over, and the search below decides.
    if (wanted >= kAboveLeft && wanted <= kBelowRight && CornerShows(wanted, ownerRect, owner) &&
        Fits(wanted, anchorRect, ownerRect))
        side = wanted;
    // Both loops count through the side values, so these must stay consecutive from kAboveLeft to
    // kBelowRight.
    for (int c = kAboveLeft; side == kNoSide && c <= kBelowRight; ++c)
        if (CornerShows(c, ownerRect, owner) && Fits(c, anchorRect, ownerRect))
            side = c;
    // Nothing fits in the anchor, so a visible corner is enough, tried in reverse order; the
    // balloon may then stick out of the anchor.
    for (int c = kBelowRight; side == kNoSide && c >= kAboveLeft; --c)
        if (CornerShows(c, ownerRect, owner))
            side = c;
    // With no corner visible the window is neither moved nor shown.
    if (side == kNoSide)
        return;
    // The rectangles are in screen coordinates, but a child window is positioned in its parent's
    // client area.
    win::POINT at = PositionFor(side, ownerRect);
    if (win::HWND parent = win::GetParent(m_hWnd))
        win::ScreenToClient(parent, &at);
    // SWP_NOACTIVATE lets the balloon appear without taking activation from the window in use.
    win::SetWindowPos(m_hWnd, win::HWND_TOP, at.x, at.y, width, height,
                      win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
}

void CBalloonBaseWnd::DrawFrame(win::HDC dc) const
{
    if (!framed)
        return;
    win::HGDIOBJ oldPen = win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    auto line = [dc](int x1, int y1, int x2, int y2) {
        win::MoveToEx(dc, x1, y1, nullptr);
        win::LineTo(dc, x2, y2);
    };
    const int right = width - 1, bottom = height - 1;
    // LineTo leaves out its end point, so drawing to height still covers the last row, height - 1.
    line(0, 0, 0, height);
    line(right, 0, right, height);
    const bool ownerBelow = side == kAboveLeft || side == kAboveRight;
    const bool ownerAbove = side == kBelowLeft || side == kBelowRight;
    const int facing = ownerBelow ? bottom : 0;
    const int opposite = ownerBelow ? 0 : bottom;
    if (ownerBelow || ownerAbove) {
        // The owner lies right of the balloon's left sides, left of its right sides.
        const bool leftSide = side == kAboveLeft || side == kBelowLeft;
        // The opening is measured from the edge nearest the owner's middle, so left sides count
        // back from width and mirror the right ones.
        const int gapStart = leftSide ? width - kGapFar : kGapNear;
        const int gapEnd = leftSide ? width - kGapNear : kGapFar;
        line(0, facing, gapStart, facing);
        line(gapEnd, facing, width, facing);
        line(0, opposite, width, opposite);
    } else {
        // Before a side is chosen the frame is closed all round.
        line(0, 0, width, 0);
        line(0, bottom, width, bottom);
    }
    // The old pen goes back into the caller's DC; the stock pen needs no deleting.
    win::SelectObject(dc, oldPen);
}
