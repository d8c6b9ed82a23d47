/*
 * Tries the right side, then the left, then the screen's right edge: on a screen 0 to 1000, a
 * neighbour at 700 to 900 and width 300 give x = 400.
 */
#include "buddylist/conference/windows/BesidePlacement.h"

#include <algorithm>

win::POINT BesidePlacement(const win::RECT& beside, win::SIZE size, const win::RECT& screen)
{
    win::LONG x = beside.right;
    if (x + size.cx > screen.right && beside.left - size.cx >= screen.left)
        x = beside.left - size.cx;
    else if (x + size.cx > screen.right)
        x = std::max(screen.left, screen.right - size.cx);
    // The outer max wins, so a window taller than the screen still starts at its top.
    const win::LONG y = std::max(screen.top, std::min(beside.top, screen.bottom - size.cy));
    return win::POINT{x, y};
}
