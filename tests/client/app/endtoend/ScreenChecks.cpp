/*
 * Judges a picture of the screen by reading single pixels, walking along edges and counting
 * colours, each compared exactly. A composed surface is wrapped into a pixel reader, which the
 * checks then share without knowing its source. Checks of one window's rectangle first make sure
 * that it lies on the screen, since they read without further bounds tests; the two counting
 * functions clip their band to the screen instead.
 */
#include "tests/client/app/endtoend/ScreenChecks.h"

#include "platform/gdi/Surface.h"
#include "platform/present/Compositor.h"

#include <algorithm>
#include <string>
#include <utility>

namespace firstscreen {

namespace {

constexpr uint32_t kBlackPixel = 0x000000;
constexpr uint32_t kWhitePixel = 0xffffff;

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Right and bottom are exclusive, so they may equal the screen's size. An empty or reversed
// rectangle is refused, and so is every rectangle on a picture of size 0 by 0.
bool Inside(const ScreenPixels& screen, const win::RECT& rect)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= screen.width && rect.bottom <= screen.height &&
           rect.left < rect.right && rect.top < rect.bottom;
}

// The first pixel of the line from (x, y) in steps (dx, dy) that is not the colour; -1 when all
// are.
int FirstOther(const ScreenPixels& screen, int x, int y, int dx, int dy, int count, uint32_t colour)
{
    for (int i = 0; i < count; ++i)
        if (screen.at(x + i * dx, y + i * dy) != colour)
            return i;
    return -1;
}

} // namespace

std::string CheckActiveTab(const ScreenPixels& screen, const win::RECT& rect)
{
    // Widened to cover both edge pixels: for a tab from 100 to 160 they are read at 98 and 162,
    // and the exclusive right side must then be 163.
    const win::RECT around{rect.left - 2, rect.top, rect.right + 3, rect.bottom};
    if (!Inside(screen, around))
        return "the tab's rectangle lies off the screen";
    const int middle = (rect.top + rect.bottom) / 2;
    std::string wrong;
    if (screen.at(rect.left - 2, middle) != kWhitePixel)
        wrong += "no white left edge at " + At(rect.left - 2, middle) + "; ";
    if (screen.at(rect.right + 2, middle) != kBlackPixel)
        wrong += "no black right edge at " + At(rect.right + 2, middle) + "; ";
    // A label of a few letters.
    if (const int label = PixelsOfColour(screen, rect, kBlackPixel); label <= 20)
        wrong += "only " + std::to_string(label) + " black pixels of a label; ";
    return wrong;
}

std::string RectText(const win::RECT& rect)
{
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + "}";
}

ScreenPixels PixelsOf(std::shared_ptr<win::gdi::Surface> surface)
{
    ScreenPixels pixels;
    // Without a surface the size stays 0 by 0 and the reader empty; it must not be called then,
    // which the bounds test and the clipping ensure.
    if (!surface)
        return pixels;
    pixels.width = surface->width();
    pixels.height = surface->height();
    // The reader takes over the shared pointer, so the size has to be read before the move. The
    // mask drops the top byte, leaving 0x00RRGGBB to compare.
    pixels.at = [surface = std::move(surface)](int x, int y) { return surface->pixel(x, y) & 0xffffff; };
    return pixels;
}

ScreenPixels HeadlessScreen()
{
    return PixelsOf(win::present::ComposeScreen());
}

std::string CheckAvatarDrawn(const ScreenPixels& screen, const win::RECT& rect, uint32_t background)
{
    if (!Inside(screen, rect))
        return "the avatar's rectangle lies off the screen";
    int drawn = 0;
    // For a box of 40 by 50 this is 2000, so 499 drawn pixels fail below and 500 pass.
    const int all = (rect.right - rect.left) * (rect.bottom - rect.top);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            drawn += screen.at(x, y) != background;
    // A figure fills well over a quarter of its box.
    if (drawn * 4 < all)
        return "only " + std::to_string(drawn) + " of " + std::to_string(all) + " pixels drawn at " +
               At(rect.left, rect.top);
    return {};
}

std::string CheckBalloon(const ScreenPixels& screen, const win::RECT& rect, int side)
{
    if (!Inside(screen, rect))
        return "the balloon's rectangle lies off the screen";
    if (side < 0 || side > 3)
        return "the balloon stands on no side (" + std::to_string(side) + ")";
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const bool ownerBelow = side <= 1;
    const bool leftSide = side == 0 || side == 2;
    // Bottom is exclusive, so the last row is one less. For side 2, below its owner, the facing
    // edge is the top row and the opposite edge the last one.
    const int facingY = ownerBelow ? rect.bottom - 1 : rect.top;
    const int oppositeY = ownerBelow ? rect.top : rect.bottom - 1;
    std::string problems;
    auto note = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    for (int x : {int(rect.left), int(rect.right) - 1})
        if (int at = FirstOther(screen, x, rect.top, 0, 1, height, kBlackPixel); at >= 0)
            note("upright edge not black at " + At(x, rect.top + at));
    if (int at = FirstOther(screen, rect.left, oppositeY, 1, 0, width, kBlackPixel); at >= 0)
        note("edge away from the owner not black at " + At(rect.left + at, oppositeY));
    // The facing edge: black on the half away from the owner, with the tail's gap in the owner's
    // half (the owner lies right of a left-side balloon).
    const int half = width / 2;
    // An odd width leaves its middle column to the owner's half: a left-side balloon at 10, 101
    // wide, has its far half at 10 to 59 and the near one at 60 to 110.
    const int farStart = leftSide ? rect.left : rect.left + width - half;
    if (int at = FirstOther(screen, farStart, facingY, 1, 0, half, kBlackPixel); at >= 0)
        note("facing edge not black at " + At(farStart + at, facingY));
    const int nearStart = leftSide ? rect.left + half : rect.left;
    // Here the answer is read the other way round: -1 means a wholly black line, so the tail has
    // no opening.
    if (FirstOther(screen, nearStart, facingY, 1, 0, width - half, kBlackPixel) < 0)
        note("no tail gap in the facing edge");
    // The fill: white around black text.
    int white = 0, black = 0;
    // The outermost pixels are left out, so that the black frame cannot pass for text.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
        for (int x = rect.left + 1; x < rect.right - 1; ++x) {
            const uint32_t p = screen.at(x, y);
            white += p == kWhitePixel;
            black += p == kBlackPixel;
        }
    const int inner = (width - 2) * (height - 2);
    // Half the inside is enough, as text takes its share and pixels of other colours count as
    // neither white nor black.
    if (white * 2 < inner)
        note("the fill is not white (" + std::to_string(white) + " of " + std::to_string(inner) + ")");
    if (black == 0)
        note("no text in the balloon");
    return problems;
}

int NonWhiteRows(const ScreenPixels& screen, const win::RECT& band)
{
    int rows = 0;
    // A band reaching over the screen's edge is cut: rows -5 to 10 become 0 to 10. One wholly
    // outside leaves the loops nothing to do and gives 0.
    const int top = std::max<int>(0, band.top), bottom = std::min<int>(screen.height, band.bottom);
    const int left = std::max<int>(0, band.left), right = std::min<int>(screen.width, band.right);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (screen.at(x, y) != kWhitePixel) {
                ++rows;
                // One such pixel settles the row, so it is counted once however much is drawn in
                // it.
                break;
            }
    return rows;
}

int PixelsOfColour(const ScreenPixels& screen, const win::RECT& band, uint32_t pixel)
{
    int n = 0;
    const int top = std::max<int>(0, band.top), bottom = std::min<int>(screen.height, band.bottom);
    const int left = std::max<int>(0, band.left), right = std::min<int>(screen.width, band.right);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += screen.at(x, y) == pixel;
    return n;
}

} // namespace firstscreen
