#include "platform/present/Compositor.h"

#include "platform/gdi/WinGdi.h"

#include <algorithm>

namespace win::present {

std::shared_ptr<gdi::Surface> ComposeScreen(const RECT* area)
{
    std::shared_ptr<gdi::Surface> overlay = wm::ScreenOverlay();
    SIZE size = wm::GetScreenSize();
    RECT a = area ? *area : RECT{0, 0, size.cx, size.cy};
    int width = std::max<LONG>(a.right - a.left, 0), height = std::max<LONG>(a.bottom - a.top, 0);
    auto out = gdi::Surface::create(width, height);
    out->fill(gdi::PixelFromRgb(GetSysColor(COLOR_DESKTOP)));
    for (const wm::TopLevelView& v : wm::VisibleTopLevels()) {
        const gdi::Surface& s = *v.surface;
        for (int y = 0; y < s.height(); ++y) {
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

void ComposeWindow(const wm::TopLevelView& view, const gdi::Surface& overlay, uint32_t* out, int pitchPixels)
{
    const gdi::Surface& s = *view.surface;
    for (int y = 0; y < s.height(); ++y) {
        uint32_t* row = out + size_t(y) * size_t(pitchPixels);
        int oy = view.rect.top + y;
        bool overlayRow = oy >= 0 && oy < overlay.height();
        for (int x = 0; x < s.width(); ++x) {
            if (view.region && !view.region->contains(x, y)) {
                row[x] = 0;
                continue;
            }
            uint32_t px = s.pixel(x, y) & gdi::kPixelMask;
            int ox = view.rect.left + x;
            if (overlayRow && ox >= 0 && ox < overlay.width())
                px ^= overlay.pixel(ox, oy) & gdi::kPixelMask;
            row[x] = px;
        }
    }
}

} // namespace win::present
