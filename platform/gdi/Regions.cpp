// Region objects: creation, combination, tests and painting.

#include "platform/gdi/Paint.h"
#include "platform/gdi/Rop.h"

#include <algorithm>

namespace win {

using namespace gdi;

namespace {

// The region is moved into a new shared object, and the object table hands back the handle that
// the other functions here look up again through findRegion.
HRGN addRegion(Region r)
{
    auto o = std::make_shared<RegionObject>();
    o->region = std::move(r);
    return ToHandle<HRGN>(AddObject(std::move(o)));
}

// A handle that is unknown or of another kind gives null with the last error already set, so
// callers only have to return their own failure value.
std::shared_ptr<RegionObject> findRegion(HRGN rgn)
{
    auto r = FindAs<RegionObject>(rgn, ObjKind::Region);
    if (!r)
        SetLastError(ERROR_INVALID_HANDLE);
    return r;
}

// Corners may come in any order: ordered(10, 5, 2, 8) gives left 2, top 5, right 10, bottom 8.
RECT ordered(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// A logical-coordinate region of a context, in surface coordinates.
Region onSurface(const DeviceContext& dc, const Region& r)
{
    // offset works in place, so a copy is shifted and the caller's region keeps its logical
    // coordinates. The shift is the place where logical (0, 0) lands on the surface.
    Region s = r;
    s.offset(dc.toSurfX(0), dc.toSurfY(0));
    return s;
}

// With useRop2 the context's drawing mode chooses the operation and fixedRop is ignored; otherwise
// fixedRop is used as it stands.
BOOL paintRegion(HDC hdc, HRGN rgn, const BrushObject* brush, bool useRop2, uint8_t fixedRop)
{
    auto dc = FindDC(hdc);
    auto r = findRegion(rgn);
    if (!dc || !r)
        return FALSE;
    dc->beginDraw();
    uint8_t rop = useRop2 ? RopFromRop2(dc->rop2) : fixedRop;
    const Region area = onSurface(*dc, r->region);
    FillSurfaceRegion(*dc, area, Paint::fromBrush(*dc, brush), rop);
    // The bounds come from the shifted region, so endDraw receives them in surface coordinates.
    const RECT touched = area.bounds();
    dc->endDraw(&touched);
    return TRUE;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return addRegion(Region(ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(LPCRECT rect)
{
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // A count of 0 passes this check; only a negative one is refused.
    if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return addRegion(Region::fromPolygon(points, count, fillMode == WINDING));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return addRegion(Region::ellipse(ordered(left, top, right, bottom)));
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom)
{
    auto r = findRegion(rgn);
    if (!r)
        return FALSE;
    // The new rectangle replaces the contents of the existing object, so the handle stays valid.
    r->region = Region(ordered(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode)
{
    auto d = findRegion(dst);
    auto a = findRegion(src1);
    // The destination must already be a region. The range check also protects the table lookup
    // below, which uses mode as its index.
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // A copy reads only the first source, so it is done before src2 is looked up and src2 may be
    // any value.
    if (mode == RGN_COPY) {
        d->region = a->region;
        return d->region.complexity();
    }
    auto b = findRegion(src2);
    if (!b)
        return ERROR;
    // The order follows the RGN_ constants from RGN_AND up: RGN_DIFF (4) less RGN_AND (1) is 3,
    // which picks Diff.
    static const Region::Op ops[] = {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff};
    // The result is built as a separate region and then assigned, so dst may be the same handle as
    // either source.
    d->region = Region::combine(a->region, b->region, ops[mode - RGN_AND]);
    return d->region.complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    auto r = findRegion(rgn);
    if (!r)
        return ERROR;
    r->region.offset(dx, dy);
    return r->region.complexity();
}

int GetRgnBox(HRGN rgn, LPRECT rect)
{
    auto r = findRegion(rgn);
    if (!r || !rect)
        return ERROR;
    *rect = r->region.bounds();
    return r->region.complexity();
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    auto ra = findRegion(a);
    auto rb = findRegion(b);
    return ra && rb && ra->region == rb->region;
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    auto r = findRegion(rgn);
    return r && r->region.contains(x, y);
}

BOOL RectInRegion(HRGN rgn, LPCRECT rect)
{
    auto r = findRegion(rgn);
    if (!r || !rect)
        return FALSE;
    return r->region.intersects(ordered(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush)
{
    auto b = FindAs<BrushObject>(brush, ObjKind::Brush);
    if (!b)
        return FALSE;
    return paintRegion(hdc, rgn, b.get(), false, kRopPatCopy);
}

BOOL PaintRgn(HDC hdc, HRGN rgn)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    return paintRegion(hdc, rgn, dc->brush.get(), true, 0);
}

BOOL InvertRgn(HDC hdc, HRGN rgn)
{
    return paintRegion(hdc, rgn, nullptr, false, kRopDstInvert);
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height)
{
    auto dc = FindDC(hdc);
    auto r = findRegion(rgn);
    auto b = FindAs<BrushObject>(brush, ObjKind::Brush);
    if (!dc || !r || !b || width < 0 || height < 0)
        return FALSE;
    // The frame is the region less what stays inside it when moved by the frame's size.
    Region inner = r->region;
    // A pixel stays in inner only if all four shifted copies hold it. For a region 10 wide and 6
    // high at the origin, with width 2 and height 1, inner is x 2 to 8 and y 1 to 5. With both
    // sizes 0 inner equals the region and the frame is empty.
    for (POINT d : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        Region moved = r->region;
        moved.offset(d.x, d.y);
        inner = Region::combine(inner, moved, Region::Op::And);
    }
    Region frame = Region::combine(r->region, inner, Region::Op::Diff);
    dc->beginDraw();
    FillSurfaceRegion(*dc, onSurface(*dc, frame), Paint::fromBrush(*dc, b.get()), kRopPatCopy);
    dc->endDraw();
    return TRUE;
}

} // namespace win
