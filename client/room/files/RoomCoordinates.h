#pragma once
// Room coordinates: a member's or group's place in the room is a point locator whose two numbers
// are ten-thousandths of the place view's width and height (0 the left or top edge, 10000 the
// right or bottom one). These turn them into pixels of the view and back.

#include "lib/zx/place/ZxLocator.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"

#include <optional>

// Where a window of windowSize stands for the point locator (lx, ly) in a view of viewSize whose
// top-left corner is viewOrigin: kept inside the view's right and bottom edges (not its left
// and top ones, which the rounding cannot pass).
win::POINT LocatorPosition(uint16_t lx, uint16_t ly, win::POINT viewOrigin, win::SIZE viewSize,
                           win::SIZE windowSize);

// The point locator of a point (in the view's coordinates, origin included), each number kept
// within 0..10000; none when the view has no width or no height.
std::optional<ZxLocator> PointToLocator(win::POINT point, win::POINT viewOrigin, win::SIZE viewSize);
