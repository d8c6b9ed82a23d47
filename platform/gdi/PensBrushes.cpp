// Pens and brushes.

#include "platform/gdi/DeviceContext.h"

#include <cstring>

namespace win {

using namespace gdi;

// A dashed style survives only at width 0 or 1: PS_DASH with width 3 is stored as PS_SOLID.
// PS_NULL and PS_INSIDEFRAME lie outside the dash range, so they are kept at any width.
HPEN CreatePen(int style, int width, COLORREF color)
{
    // Bits outside the style mask are dropped here, so they are neither rejected nor stored.
    int s = style & PS_STYLE_MASK;
    if (s > PS_INSIDEFRAME || width < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_shared<PenObject>();
    // Wide pens are solid whatever style they ask for.
    p->style = (width > 1 && s >= PS_DASH && s <= PS_DASHDOTDOT) ? PS_SOLID : s;
    p->width = width;
    p->color = color;
    return ToHandle<HPEN>(AddObject(std::move(p)));
}

// A null description returns null without setting the last error. Only the x part of the width
// point is used.
HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
        return nullptr;
    return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_shared<BrushObject>();
    b->color = color;
    return ToHandle<HBRUSH>(AddObject(std::move(b)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto b = std::make_shared<BrushObject>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color;
    return ToHandle<HBRUSH>(AddObject(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto bmp = FindAs<BitmapObject>(bitmap, ObjKind::Bitmap);
    if (!bmp || bmp->surface->width() <= 0 || bmp->surface->height() <= 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // This must run before the pixels are read, since the copy takes the surface as this call
    // leaves it.
    bmp->loadFromBits();
    // The brush keeps a copy, so the bitmap may be deleted afterwards.
    const Surface& from = *bmp->surface;
    auto copy = Surface::create(from.width(), from.height());
    // Rows are copied one at a time through row(), so nothing depends on them being adjacent in
    // memory. A pixel takes 4 bytes.
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(copy->row(y), from.row(y), size_t(from.width()) * 4);
    auto b = std::make_shared<BrushObject>();
    b->style = BS_PATTERN;
    b->pattern = copy;
    b->patternMono = bmp->mono;
    // Only the handle's value is kept; drawing data comes from the copied surface.
    b->patternHandle = HandleValue(bitmap);
    return ToHandle<HBRUSH>(AddObject(std::move(b)));
}

// The style decides how lbHatch is read: as a hatch index for BS_HATCHED, as a bitmap handle for
// BS_PATTERN, and not at all otherwise.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(ToHandle<HBITMAP>(brush->lbHatch));
    case BS_NULL: {
        auto b = std::make_shared<BrushObject>();
        b->style = BS_NULL;
        return ToHandle<HBRUSH>(AddObject(std::move(b)));
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

} // namespace win
