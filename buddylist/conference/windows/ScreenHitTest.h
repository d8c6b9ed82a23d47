#pragma once
// Whether a screen point lies over a visible child of a window that is not covered there by
// another top-level window. A group box around the child does not hide it, as a drop through it
// lands on the list it frames.

#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

inline bool IsPointOverChild(win::HWND child, int x, int y)
{
    if (!child || !win::IsWindowVisible(child))
        return false;
    win::RECT rect;
    win::GetWindowRect(child, &rect);
    const win::POINT point{x, y};
    if (!win::PtInRect(&rect, point))
        return false;
    const win::HWND under = win::WindowFromPoint(point);
    return under && win::GetAncestor(under, win::GA_ROOT) == win::GetAncestor(child, win::GA_ROOT);
}
