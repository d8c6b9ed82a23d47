/*
 * Converts the point in place and sends the message synchronously, so the parent has handled it on
 * return; without a parent the click is dropped.
 */
#include "client/room/drawing/PassClickToParent.h"

void PassClickToParent(win::CWnd& child, win::UINT message, win::UINT flags, win::CPoint point)
{
    win::CWnd* parent = child.GetParent();
    if (!parent)
        return;
    child.MapWindowPoints(parent, &point, 1);
    parent->SendMessage(message, flags, win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
}
