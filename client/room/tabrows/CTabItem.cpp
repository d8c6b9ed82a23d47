/*
 * Supplies movement, hit testing and tooltip placement based on the rectangle.
 */
#include "client/room/tabrows/CTabItem.h"

void CTabItem::MoveBy(int dx, int newIndex)
{
    rect.left += dx;
    rect.right += dx;
    index = newIndex;
}

win::BOOL CTabItem::HitTest(int x, int y) const
{
    // The right and bottom edges do not count, so adjoining items never both match.
    return rect.PtInRect(win::CPoint(x, y));
}

void CTabItem::Draw(win::CDC*) {}

win::BOOL CTabItem::UsesLinkCursor() const
{
    return FALSE;
}

void CTabItem::GetTipPoint(win::CPoint& point) const
{
    point = win::CPoint(rect.left + 1, rect.bottom + 1);
}
