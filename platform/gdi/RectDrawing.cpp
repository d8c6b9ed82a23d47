// Rectangle painting: FillRect, FrameRect, InvertRect, DrawFocusRect, DrawEdge.

#include "platform/gdi/Paint.h"
#include "platform/gdi/Rop.h"

namespace win {

using namespace gdi;

namespace {

// A brush handle, or a system colour given as (HBRUSH)(COLOR_xxx + 1).
std::shared_ptr<BrushObject> brushOf(HBRUSH brush)
{
    uintptr_t v = HandleValue(brush);
    if (v >= 1 && v <= 31)
        brush = GetSysColorBrush(int(v - 1));
    return FindAs<BrushObject>(brush, ObjKind::Brush);
}

bool emptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT deflate(RECT r, LONG n)
{
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// The pixels of a one-pixel frame round a (surface) rectangle.
Region frameOf(const RECT& r)
{
    return Region::combine(Region(r), Region(deflate(r, 1)), Region::Op::Diff);
}

const BrushObject& halftoneBrush()
{
    static const BrushObject brush = [] {
        BrushObject b;
        b.style = BS_PATTERN;
        auto s = Surface::create(2, 2);
        s->setPixel(0, 0, kWhitePixel);
        s->setPixel(1, 1, kWhitePixel);
        b.pattern = s;
        b.patternMono = true;
        return b;
    }();
    return brush;
}

// Paints within one draw of the device context; fill takes the rectangle in surface
// coordinates. An empty rectangle paints nothing and succeeds.
template <typename DC, typename Fill> BOOL paintRect(DC& dc, const RECT& rect, Fill fill)
{
    if (emptyRect(rect))
        return TRUE;
    dc.beginDraw();
    const RECT surface = dc.toSurf(rect);
    fill(surface);
    dc.endDraw(&surface);
    return TRUE;
}

} // namespace

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    auto dc = FindDC(hdc);
    auto b = brushOf(brush);
    if (!dc || !rect || !b)
        return FALSE;
    return paintRect(*dc, *rect, [&](const RECT& surface) {
        FillSurfaceRect(*dc, surface, Paint::fromBrush(*dc, b.get()), kRopPatCopy);
    });
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    auto dc = FindDC(hdc);
    auto b = brushOf(brush);
    if (!dc || !rect || !b)
        return FALSE;
    // The frame's edges filled as the rectangles they are: every bordered window paints one, and
    // a region made for it costs more than its pixels.
    return paintRect(*dc, *rect, [&](const RECT& s) {
        if (emptyRect(s))
            return;
        const Paint paint = Paint::fromBrush(*dc, b.get());
        FillSurfaceRect(*dc, RECT{s.left, s.top, s.right, s.top + 1}, paint, kRopPatCopy);
        if (s.bottom - 1 > s.top)
            FillSurfaceRect(*dc, RECT{s.left, s.bottom - 1, s.right, s.bottom}, paint, kRopPatCopy);
        if (s.bottom - 1 > s.top + 1) {
            FillSurfaceRect(*dc, RECT{s.left, s.top + 1, s.left + 1, s.bottom - 1}, paint, kRopPatCopy);
            if (s.right - 1 > s.left)
                FillSurfaceRect(*dc, RECT{s.right - 1, s.top + 1, s.right, s.bottom - 1}, paint, kRopPatCopy);
        }
    });
}

BOOL InvertRect(HDC hdc, LPCRECT rect)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    return paintRect(*dc, *rect,
                     [&](const RECT& surface) { FillSurfaceRect(*dc, surface, Paint::none(), kRopDstInvert); });
}

BOOL DrawFocusRect(HDC hdc, LPCRECT rect)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // Every other pixel of the frame is XORed with the background colour (the others with the
    // text colour), so drawing the same rectangle again restores the pixels.
    return paintRect(*dc, *rect, [&](const RECT& surface) {
        FillSurfaceRegion(*dc, frameOf(surface), Paint::fromBrush(*dc, &halftoneBrush()), 0x5A);
    });
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    if (flags & BF_DIAGONAL)
        return FALSE; // diagonal edges are not drawn by this platform layer
    RECT r = *rect;
    struct Ring
    {
        bool present;
        int topLeft;
        int bottomRight;
    };
    bool soft = flags & BF_SOFT;
    Ring outer{false, 0, 0}, inner{false, 0, 0};
    if (edge & BDR_RAISEDOUTER)
        outer = {true, soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if (edge & BDR_SUNKENOUTER)
        outer = {true, soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
    if (edge & BDR_RAISEDINNER)
        inner = {true, soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    else if (edge & BDR_SUNKENINNER)
        inner = {true, soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    if (flags & BF_FLAT) {
        outer.topLeft = outer.bottomRight = COLOR_3DSHADOW;
        inner.topLeft = inner.bottomRight = COLOR_3DFACE;
    }
    if (flags & BF_MONO) {
        outer.topLeft = outer.bottomRight = COLOR_WINDOWFRAME;
        inner.topLeft = inner.bottomRight = COLOR_WINDOW;
    }
    dc->beginDraw();
    auto fill = [&](LONG l, LONG t, LONG rr, LONG b, int color) {
        if (rr > l && b > t)
            FillSurfaceRect(*dc, dc->toSurf(RECT{l, t, rr, b}), Paint::solid(dc->pixelOf(GetSysColor(color))),
                            kRopPatCopy);
    };
    for (const Ring& ring : {outer, inner}) {
        if (!ring.present)
            continue;
        // Top and left first; bottom and right run the full length and so own the corners.
        if (flags & BF_LEFT)
            fill(r.left, r.top, r.left + 1, r.bottom, ring.topLeft);
        if (flags & BF_TOP)
            fill(r.left, r.top, r.right, r.top + 1, ring.topLeft);
        if (flags & BF_RIGHT)
            fill(r.right - 1, r.top, r.right, r.bottom, ring.bottomRight);
        if (flags & BF_BOTTOM)
            fill(r.left, r.bottom - 1, r.right, r.bottom, ring.bottomRight);
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    }
    if (flags & BF_MIDDLE)
        fill(r.left, r.top, r.right, r.bottom, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    dc->endDraw();
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

} // namespace win
