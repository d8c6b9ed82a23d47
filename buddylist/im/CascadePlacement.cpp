/*
 * Tries diagonal places in turn and returns the first one free of open windows, or the origin when
 * all are taken.
 */
#include "buddylist/im/CascadePlacement.h"

#include <cstdlib>

win::POINT NextCascadePosition(const Cascade& c, const std::vector<win::RECT>& windows)
{
    constexpr int kCandidates = 6;
    for (int i = 0; i < kCandidates; ++i) {
        const int x = c.x0 + i * (c.step + 5);
        const int y = c.y0 + i * (c.step + 5);
        bool taken = false;
        for (const win::RECT& r : windows) {
            // Nearness on one axis is enough: with step 20, a window at the same height blocks the
            // place however far sideways it stands.
            if (std::abs(x - r.left) < c.step || std::abs(y - r.top) < c.step) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return win::POINT{x, y};
    }
    return win::POINT{c.x0, c.y0};
}
