/*
 * Turns a scroll code into a signed step relative to the bar's position; the caller adds it to the
 * position.
 */
#include "widgets/ListScrollStep.h"

#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

int ListScrollStep(const ListScrollBar& bar, unsigned code, int trackPos)
{
    int step = 0;
    switch (code) {
    case win::SB_LINEUP:
        step = -std::max(bar.line, 1);
        break;
    case win::SB_LINEDOWN:
        step = std::max(bar.line, 1);
        break;
    case win::SB_PAGEUP:
        step = -std::max(bar.page, 1);
        break;
    case win::SB_PAGEDOWN:
        step = std::max(bar.page, 1);
        break;
    case win::SB_THUMBTRACK:
        step = trackPos - bar.pos;
        break;
    case win::SB_TOP:
        step = -bar.pos;
        break;
    case win::SB_BOTTOM:
        step = bar.max - bar.pos;
        break;
    default: // the thumb's final position and the end of scrolling move nothing
        break;
    }
    // With max 20 and pos 18 a page of 8 is cut to 2. A negative max would put the upper bound
    // below the lower one, which std::clamp does not allow, so the bound is raised to -pos.
    return std::clamp(step, -bar.pos, std::max(bar.max - bar.pos, -bar.pos));
}
