/*
 * Converts between room locators in ten-thousandths and view pixels, one axis at a time. Going to
 * pixels rounds to nearest and then adds the view's origin; going back subtracts the origin,
 * truncates and clamps.
 */
#include "client/room/files/RoomCoordinates.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kRoomScale = 10000;

// Adding 0.5 before truncating rounds to nearest: 12 in a view 800 wide gives 0.96 + 0.5, so pixel
// 1.
int LocatorToPixel(uint16_t value, int viewExtent)
{
    return int(std::trunc(double(value) * viewExtent * 0.0001 + 0.5));
}

uint16_t PixelToLocator(int64_t offset, int viewExtent)
{
    const int64_t value = offset * kRoomScale / viewExtent;
    return uint16_t(std::clamp<int64_t>(value, 0, kRoomScale));
}

} // namespace

win::POINT LocatorPosition(uint16_t lx, uint16_t ly, win::POINT viewOrigin, win::SIZE viewSize,
                           win::SIZE windowSize)
{
    const int px = LocatorToPixel(lx, viewSize.cx), py = LocatorToPixel(ly, viewSize.cy);
    return win::POINT{std::min(px, viewSize.cx - windowSize.cx) + viewOrigin.x,
                      std::min(py, viewSize.cy - windowSize.cy) + viewOrigin.y};
}

std::optional<ZxLocator> PointToLocator(win::POINT point, win::POINT viewOrigin, win::SIZE viewSize)
{
    // An extent of zero would divide by zero in PixelToLocator.
    if (viewSize.cx <= 0 || viewSize.cy <= 0)
        return std::nullopt;
    return ZxLocator::ofPair(PixelToLocator(int64_t(point.x) - viewOrigin.x, viewSize.cx),
                             PixelToLocator(int64_t(point.y) - viewOrigin.y, viewSize.cy));
}
