#pragma once
// Looks at a picture of the screen: whatever made it (the headless screen, a screenshot of a
// display read back from its PNG), the checks read its pixels through one small interface. Each
// answers what it found wrong, empty when the picture is right.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace win::gdi {
class Surface;
}

namespace firstscreen {

// Pixels as 0x00RRGGBB.
struct ScreenPixels
{
    int width = 0;
    int height = 0;
    std::function<uint32_t(int x, int y)> at;
};

// The headless screen as the windows show it now.
ScreenPixels HeadlessScreen();
// A picture kept alive by the answer.
ScreenPixels PixelsOf(std::shared_ptr<win::gdi::Surface> surface);

// An avatar stands in the rectangle: a good part of it is drawn in other colours than the room's
// background (the colour at the rectangle's top-left corner's outside neighbour).
std::string CheckAvatarDrawn(const ScreenPixels& screen, const win::RECT& rect, uint32_t background);

// A balloon on that side of its owner (0 above-left, 1 above-right, 2 below-left, 3 below-right):
// a black frame on both of its upright edges and on its edge away from the owner, the edge
// facing the owner black but for the tail's gap on the owner's half, and a white fill with
// black text in it.
std::string CheckBalloon(const ScreenPixels& screen, const win::RECT& rect, int side);

// The active tab of a row at its place: drawn larger than its place, its white left edge and
// black right edge stand two pixels outside it, its label in black inside.
std::string CheckActiveTab(const ScreenPixels& screen, const win::RECT& rect);

// A rectangle as the checks' messages write it: "{left, top, right, bottom}".
std::string RectText(const win::RECT& rect);

// Rows of the band with a pixel that is not white.
int NonWhiteRows(const ScreenPixels& screen, const win::RECT& band);
// Pixels of that colour in the band.
int PixelsOfColour(const ScreenPixels& screen, const win::RECT& band, uint32_t pixel);

} // namespace firstscreen
