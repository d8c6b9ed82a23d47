/*
 * Builds the pixels a display shows from the surfaces of the top-level windows. ComposeScreen
 * paints them one after another into a new surface and XORs the overlay over the result, while
 * ComposeWindow writes one window into the caller's buffer. Both convert between window and screen
 * coordinates and clip before touching a pixel.
 */
#include "platform/present/Compositor.h"

#include "platform/gdi/WinGdi.h"

#include <algorithm>

namespace win::present {

std::shared_ptr<gdi::Surface> ComposeScreen(const RECT* area)
{
    std::shared_ptr<gdi::Surface> overlay = wm::ScreenOverlay();
    SIZE size = wm::GetScreenSize();
    RECT a = area ? *area : RECT{0, 0, size.cx, size.cy};
    // An inverted area gives size 0 instead of a negative one.
    int width = std::max<LONG>(a.right - a.left, 0), height = std::max<LONG>(a.bottom - a.top, 0);
    auto out = gdi::Surface::create(width, height);
    out->fill(gdi::PixelFromRgb(GetSysColor(COLOR_DESKTOP)));
    for (const wm::TopLevelView& v : wm::VisibleTopLevels()) {
        const gdi::Surface& s = *v.surface;
        for (int y = 0; y < s.height(); ++y) {
            // For a window at top 50 and an area starting at 40, window row 10 lands in output row
            // 20.
            int sy = v.rect.top + y - a.top;
            if (sy < 0 || sy >= height)
                continue;
            for (int x = 0; x < s.width(); ++x) {
                int sx = v.rect.left + x - a.left;
                if (sx < 0 || sx >= width)
                    continue;
                if (v.region && !v.region->contains(x, y))
                    continue;
                out->setPixel(sx, sy, s.pixel(x, y));
            }
        }
    }
    // Combined by XOR, so a zero overlay pixel leaves the colour beneath unchanged.
    if (overlay) {
        for (int y = 0; y < height; ++y) {
            int oy = y + a.top;
            if (oy < 0 || oy >= overlay->height())
                continue;
            for (int x = 0; x < width; ++x) {
                int ox = x + a.left;
                if (ox >= 0 && ox < overlay->width())
                    out->row(y)[x] ^= overlay->pixel(ox, oy) & gdi::kPixelMask;
            }
        }
    }
    return out;
}

void ComposeWindow(const wm::TopLevelView& view, const gdi::Surface& overlay, const RECT& area, uint32_t* out,
                   int pitchPixels)
{
    const gdi::Surface& s = *view.surface;
    const LONG left = std::max<LONG>(area.left, 0), right = std::min<LONG>(area.right, s.width());
    const LONG top = std::max<LONG>(area.top, 0), bottom = std::min<LONG>(area.bottom, s.height());
    for (LONG y = top; y < bottom; ++y) {
        // out starts at the window's origin, not the area's, so y indexes it directly.
        uint32_t* row = out + size_t(y) * size_t(pitchPixels);
        const uint32_t* pixels = s.row(y);
        // The overlay's part of this row, in window columns [ol, or).
        const LONG oy = view.rect.top + y;
        const bool overlayRow = oy >= 0 && oy < overlay.height();
        // Window column x is screen column x + rect.left. With rect.left -30 and an overlay 800
        // wide, the overlap is columns 30 up to 830, cut to the area.
        const LONG ol = overlayRow ? std::max<LONG>(left, -view.rect.left) : left;
        const LONG orr = overlayRow ? std::min<LONG>(right, overlay.width() - view.rect.left) : left;
        // May be null: ol and orr are then equal, so the XOR loop does not run.
        const uint32_t* over = overlayRow ? overlay.row(oy) : nullptr;
        for (LONG x = left; x < right; ++x)
            row[x] = pixels[x] & gdi::kPixelMask;
        for (LONG x = ol; x < orr; ++x)
            row[x] ^= over[x + view.rect.left] & gdi::kPixelMask;
        if (view.region) {
            // Black outside the region's spans of this row.
            LONG from = left;
            // from marks the end of what is handled so far, which relies on spans running left to
            // right. In columns 0 to 50, spans [10, 20) and [30, 40) blacken [0, 10), [20, 30) and
            // finally [40, 50).
            for (const auto& span : view.region->spansAt(y)) {
                for (LONG x = from; x < std::min<LONG>(span.left, right); ++x)
                    row[x] = 0;
                from = std::max<LONG>(from, span.right);
            }
            for (LONG x = from; x < right; ++x)
                row[x] = 0;
        }
    }
}

} // namespace win::present
