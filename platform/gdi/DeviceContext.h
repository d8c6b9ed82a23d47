#pragma once
// A device context: where it draws (a surface, an origin on it and a visible region), what is
// selected into it and its drawing attributes. Coordinates pass logical -> device (window and
// viewport origins) -> surface (the context's origin).

#include "platform/gdi/GdiObject.h"

#include <functional>

namespace win::gdi {

constexpr int64_t kCoordMax = int64_t(1) << 30;

class DeviceContext : public GdiObject
{
public:
    DeviceContext() : GdiObject(ObjKind::Dc) {}

    bool memory = false;
    std::shared_ptr<Surface> surface;
    POINT origin{};                // surface position of device point (0, 0)
    std::optional<Region> visible; // device coordinates; none: the whole surface
    std::optional<Region> clipRgn; // set by SelectClipRgn and friends, device coordinates
    Region clip;                   // what may be drawn, surface coordinates
    bool mono = false;

    uintptr_t hBitmap = 0;
    std::shared_ptr<BitmapObject> bitmap;
    uintptr_t hPen = 0, hBrush = 0, hFont = 0, hPalette = 0;
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<PaletteObject> palette;
    bool paletteBackground = false;

    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = 0;
    POINT brushOrg{}, viewportOrg{}, windowOrg{}, pos{};
    int64_t penStylePos = 0; // distance along the current line path, for styled pens

    // Path recording (BeginPath .. EndPath).
    bool pathOpen = false;
    bool pathClosed = false;
    std::vector<std::vector<POINT>> figures; // device coordinates

    // Coordinates are kept within +-2^30 so that sums and sizes never overflow.
    static LONG bounded(int64_t v)
    {
        return LONG(v < -kCoordMax ? -kCoordMax : v > kCoordMax ? kCoordMax : v);
    }
    LONG toDevX(LONG x) const { return bounded(int64_t(x) - windowOrg.x + viewportOrg.x); }
    LONG toDevY(LONG y) const { return bounded(int64_t(y) - windowOrg.y + viewportOrg.y); }
    LONG toSurfX(LONG x) const { return bounded(int64_t(x) - windowOrg.x + viewportOrg.x + origin.x); }
    LONG toSurfY(LONG y) const { return bounded(int64_t(y) - windowOrg.y + viewportOrg.y + origin.y); }
    POINT toSurf(POINT p) const { return {toSurfX(p.x), toSurfY(p.y)}; }
    RECT toSurf(const RECT& r) const
    {
        return {toSurfX(r.left), toSurfY(r.top), toSurfX(r.right), toSurfY(r.bottom)};
    }

    void updateClip();
    // A colour as this context's pixels: palette-relative values resolved through the selected
    // palette; black or white on a monochrome surface.
    uint32_t pixelOf(COLORREF color) const;
    const std::vector<PALETTEENTRY>& paletteEntries() const;

    // Calls fn(y, x0, x1) for the visible parts of surface row y between x0 and x1.
    template <typename Fn> void forEachSpan(LONG y, LONG x0, LONG x1, Fn&& fn) const
    {
        if (x1 <= x0)
            return;
        for (const auto& s : clip.spansAt(y)) {
            if (s.right <= x0)
                continue;
            if (s.left >= x1)
                break;
            fn(y, s.left > x0 ? s.left : x0, s.right < x1 ? s.right : x1);
        }
    }

    // The same for every row from top to bottom (not included), the clip's bands walked once
    // instead of looked up for each row: fn(y, from, to) for each part inside the clip, a
    // band's rows for one part before the next part.
    template <typename Fn> void forEachSpanIn(LONG top, LONG bottom, LONG x0, LONG x1, Fn&& fn) const
    {
        if (x1 <= x0 || bottom <= top)
            return;
        const Region::Bands bands = clip.bands();
        for (size_t i = clip.firstBandEndingAfter(top); i < bands.size(); ++i) {
            const Region::Band band = bands[i];
            if (band.top >= bottom)
                break;
            const LONG from = band.top > top ? band.top : top, to = band.bottom < bottom ? band.bottom : bottom;
            for (const auto& s : band.spans) {
                if (s.right <= x0)
                    continue;
                if (s.left >= x1)
                    break;
                const LONG a = s.left > x0 ? s.left : x0, b = s.right < x1 ? s.right : x1;
                for (LONG y = from; y < to; ++y)
                    fn(y, a, b);
            }
        }
    }

    // A DIB section's bits become the surface before drawing, and go back after. A drawing that
    // knows the surface rectangle it touched says so; otherwise all it may touch (the clip)
    // counts as changed.
    void beginDraw();
    void endDraw(const RECT* touched = nullptr);
};

// Black or white, whichever is nearer.
constexpr uint32_t MonoPixel(uint32_t pixel)
{
    return (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) >= 383 ? kWhitePixel : 0;
}

std::shared_ptr<DeviceContext> FindDC(HDC hdc);

// Makes a context that draws on `surface` with device point (0, 0) at `origin`, limited to
// `visible` (device coordinates; none: the whole surface). Used for the screen and, by the
// window manager, for window and client contexts.
HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const Region* visible);
// Moves an existing surface context (a window that moved or whose visible part changed).
BOOL SetDCSurfaceOrigin(HDC hdc, POINT origin, const Region* visible);

// The screen: one surface per process, 1024 x 768 until the window manager sets another.
std::shared_ptr<Surface> ScreenSurface();
void SetScreenSurface(std::shared_ptr<Surface> surface);

} // namespace win::gdi
