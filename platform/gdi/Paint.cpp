/*
 * Turns a brush or colour into pixels and lays them on the context's surface through its clip. A
 * Paint takes its colours and tile origin from the context when it is made, so later changes to
 * the context's colours do not reach it. The fills drop a null paint where the operation needs
 * one, then let the context cut the area into clipped spans. A solid copy is written straight to
 * the surface; other spans have their pattern row built by Paint::row in a per-thread buffer and
 * are combined with the destination by RopRow.
 */
#include "platform/gdi/Paint.h"

#include "platform/gdi/Rop.h"

#include <algorithm>
#include <vector>

namespace win::gdi {

namespace {

// The remainder takes the sign of v, so a negative one is moved up into [0, n): wrap(-3, 8) gives
// 5. n must be positive.
LONG wrap(LONG v, LONG n)
{
    LONG r = v % n;
    return r < 0 ? r + n : r;
}

bool hatchBit(int hatch, LONG x, LONG y)
{
    // Masking also folds negative coordinates into the 8 by 8 tile: -1 becomes 7, so the hatch
    // runs on unbroken left of and above its origin.
    x &= 7;
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 0;
    case HS_VERTICAL:
        return x == 0;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x + y == 7;
    case HS_CROSS:
        return x == 0 || y == 0;
    case HS_DIAGCROSS:
        return x == y || x + y == 7;
    default:
        return false;
    }
}

// Scratch rows that grow to the longest span seen and are used again. Both are resized together,
// so the size of tlsRow stands for both.
thread_local std::vector<uint32_t> tlsRow;
thread_local std::vector<uint8_t> tlsMask;

} // namespace

Paint Paint::solid(uint32_t pixel)
{
    Paint p;
    p.m_kind = Kind::Solid;
    p.m_color = pixel;
    return p;
}

Paint Paint::fromBrush(const DeviceContext& dc, const BrushObject* brush)
{
    Paint p;
    if (!brush || brush->style == BS_NULL)
        return p;
    p.m_mono = dc.mono;
    // The tile is anchored to the surface, not to the filled shape, so neighbouring fills with one
    // brush join without a seam.
    p.m_org = {dc.origin.x + dc.brushOrg.x, dc.origin.y + dc.brushOrg.y};
    switch (brush->style) {
    case BS_SOLID:
        // This is a fresh Paint without the origin and mono flag set above; a solid row needs
        // neither.
        return solid(dc.pixelOf(brush->color));
    case BS_HATCHED:
        p.m_kind = Kind::Hatch;
        p.m_hatch = brush->hatch;
        p.m_color = dc.pixelOf(brush->color);
        p.m_back = dc.pixelOf(dc.bkColor);
        p.m_transparent = dc.bkMode == TRANSPARENT;
        return p;
    case BS_PATTERN:
        // Such a pattern leaves the paint null. This also keeps wrap from dividing by a zero size
        // in row.
        if (!brush->pattern || brush->pattern->width() <= 0 || brush->pattern->height() <= 0)
            return p;
        p.m_kind = Kind::Pattern;
        p.m_pattern = brush->pattern;
        p.m_patternMono = brush->patternMono;
        p.m_zero = dc.pixelOf(dc.textColor);
        p.m_one = dc.pixelOf(dc.bkColor);
        return p;
    default:
        return p;
    }
}

void Paint::row(LONG y, LONG x, int n, uint32_t* out, uint8_t* mask) const
{
    switch (m_kind) {
    case Kind::None:
        return;
    case Kind::Solid:
        FillPixels(out, size_t(n), m_color);
        return;
    case Kind::Hatch: {
        LONG py = y - m_org.y;
        for (int i = 0; i < n; ++i) {
            bool on = hatchBit(m_hatch, x + i - m_org.x, py);
            out[i] = on ? m_color : m_back;
            if (mask)
                mask[i] = on ? 1 : 0;
        }
        return;
    }
    case Kind::Pattern: {
        const Surface& s = *m_pattern;
        const uint32_t* src = s.row(wrap(y - m_org.y, s.height()));
        // Wrapped once for the first column, then counted on: in a tile 8 wide, starting at 5
        // reads 5, 6, 7, 0.
        LONG px = wrap(x - m_org.x, s.width());
        for (int i = 0; i < n; ++i) {
            uint32_t v = src[px];
            // The two replacement colours already went through pixelOf, so only a colour pattern
            // still needs reducing for a monochrome destination.
            if (m_patternMono)
                v = v ? m_one : m_zero;
            else if (m_mono)
                v = MonoPixel(v);
            out[i] = v;
            if (++px == s.width())
                px = 0;
        }
        return;
    }
    }
}

namespace {

// Fills a to b of row yy, all of it inside the clip.
void FillInside(DeviceContext& dc, LONG yy, LONG a, LONG b, const Paint& paint, uint8_t rop)
{
    int n = int(b - a);
    uint32_t* d = dc.surface->row(yy) + a;
    if (paint.isSolid() && rop == kRopPatCopy) {
        FillPixels(d, size_t(n), paint.color());
        return;
    }
    if (size_t(n) > tlsRow.size()) {
        tlsRow.resize(size_t(n));
        tlsMask.resize(size_t(n));
    }
    const uint32_t* p = nullptr;
    const uint8_t* m = nullptr;
    // An operation that ignores the pattern gets no row, which is also why a null paint may come
    // this far.
    if (RopUsesPattern(rop)) {
        paint.row(yy, a, n, tlsRow.data(), paint.masked() ? tlsMask.data() : nullptr);
        p = tlsRow.data();
        if (paint.masked())
            m = tlsMask.data();
    }
    RopRow(rop, p, nullptr, d, n, m);
}

// Fills the parts of rows top to bottom (not included), x0 to x1, that lie inside the clip.
void FillInsideRows(DeviceContext& dc, LONG top, LONG bottom, LONG x0, LONG x1, const Paint& paint, uint8_t rop)
{
    if (paint.isSolid() && rop == kRopPatCopy) {
        // Most fills: the colour and the surface looked up once, not once a row.
        Surface& surface = *dc.surface;
        const uint32_t color = paint.color();
        dc.forEachSpanIn(top, bottom, x0, x1,
                         [&](LONG y, LONG a, LONG b) { FillPixels(surface.row(y) + a, size_t(b - a), color); });
        return;
    }
    dc.forEachSpanIn(top, bottom, x0, x1, [&](LONG y, LONG a, LONG b) { FillInside(dc, y, a, b, paint, rop); });
}

} // namespace

void FillSpan(DeviceContext& dc, LONG y, LONG x0, LONG x1, const Paint& paint, uint8_t rop)
{
    // A null paint stops only operations that read the pattern; one that works on the destination
    // alone, such as an inversion, still runs.
    if (paint.isNull() && RopUsesPattern(rop))
        return;
    dc.forEachSpan(y, x0, x1, [&](LONG yy, LONG a, LONG b) { FillInside(dc, yy, a, b, paint, rop); });
}

void FillSurfaceRect(DeviceContext& dc, const RECT& r, const Paint& paint, uint8_t rop)
{
    if (paint.isNull() && RopUsesPattern(rop))
        return;
    FillInsideRows(dc, r.top, r.bottom, r.left, r.right, paint, rop);
}

void FillSurfaceRegion(DeviceContext& dc, const Region& region, const Paint& paint, uint8_t rop)
{
    if (paint.isNull() && RopUsesPattern(rop))
        return;
    for (const auto& band : region.bands())
        for (const auto& s : band.spans)
            FillInsideRows(dc, band.top, band.bottom, s.left, s.right, paint, rop);
}

RECT SurfaceRect(const DeviceContext& dc, const RECT& logical)
{
    RECT r = dc.toSurf(logical);
    // A mirrored mapping or a rectangle given backwards can put the edges in the wrong order, and
    // the fills expect left before right. Edges are exchanged without a shift: 10 to 4 becomes [4,
    // 10).
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace win::gdi
