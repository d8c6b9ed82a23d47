/*
 * Picks the corner for a new floating window by testing a fixed diagonal of places against the
 * corners of the given windows.
 */
#include "client/room/tabs/ExplodedCascade.h"

#include "platform/user/wm/WinUserWm.h"

#include <cstdlib>

namespace {

constexpr int kPlaces = 6;
constexpr int kStepBeyondCaption = 5;

} // namespace

win::CPoint CascadePlace(int captionHeight, int below, const std::vector<win::CPoint>& windowCorners)
{
    for (int k = 0; k < kPlaces; ++k) {
        const int x = k * (captionHeight + kStepBeyondCaption);
        const int y = x + below;
        bool taken = false;
        // Nearness on one axis is enough. With caption 19 and below 45, a window at (10, 300)
        // blocks x = 0 and x = 24, so the third place, (48, 93), is returned.
        for (const win::CPoint& corner : windowCorners)
            if (std::abs(corner.x - x) <= captionHeight || std::abs(corner.y - y) <= captionHeight)
                taken = true;
        if (!taken)
            return win::CPoint(x, y);
    }
    return win::CPoint(0, below);
}

win::CPoint CascadePlace(const std::vector<win::CPoint>& windowCorners)
{
    const int t = win::GetSystemMetrics(win::SM_CYCAPTION);
    const int b = t + win::GetSystemMetrics(win::SM_CYMENU) + 2 * win::GetSystemMetrics(win::SM_CXSIZEFRAME);
    return CascadePlace(t, b, windowCorners);
}
