/*
 * Keeps each device context behind a handle and works out what it may draw on and where. Every
 * public call turns the handle into a shared context with FindDC, then reads or changes fields of
 * that one object. The surface, origin, visible region and clip region together decide the
 * effective clip, so code that changes one of them must call updateClip before drawing resumes.
 * The process also shares one screen surface, from which display contexts are made and device
 * capabilities are answered.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/DisplayDepthForTest.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace win::gdi {

namespace {

// The mutex guards only the pointer to the surface. Pixels are drawn without it.
struct Screen
{
    std::mutex mutex;
    std::shared_ptr<Surface> surface;
};

Screen& screen()
{
    static Screen s;
    return s;
}

// Memory contexts start with a 1 x 1 monochrome bitmap, shared by all of them.
std::pair<uintptr_t, std::shared_ptr<BitmapObject>> defaultBitmap()
{
    // Built once, on first use, and safely when several threads arrive together. The stock mark
    // lets many contexts hold this bitmap at once, because SelectObject and DeleteDC skip the
    // selectedIn bookkeeping for stock bitmaps.
    static const auto value = [] {
        auto b = MakeBitmap(1, 1, true);
        b->stock = true;
        uintptr_t h = AddObject(b);
        return std::make_pair(h, b);
    }();
    return value;
}

// Each handle is set together with its object and the two must stay in step: SelectObject hands
// back the handle as the previous selection, while drawing uses the object. Bitmap and surface are
// left to the caller.
void selectDefaults(DeviceContext& dc)
{
    dc.hPen = StockHandle(BLACK_PEN);
    dc.pen = std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN));
    dc.hBrush = StockHandle(WHITE_BRUSH);
    dc.brush = std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH));
    dc.hFont = StockHandle(SYSTEM_FONT);
    dc.font = std::static_pointer_cast<FontObject>(StockObject(SYSTEM_FONT));
    dc.hPalette = StockHandle(DEFAULT_PALETTE);
    dc.palette = std::static_pointer_cast<PaletteObject>(StockObject(DEFAULT_PALETTE));
}

HDC addDC(std::shared_ptr<DeviceContext> dc)
{
    return ToHandle<HDC>(AddObject(std::move(dc)));
}

} // namespace

// The shared pointer keeps the context alive for the caller even if its handle is deleted
// meanwhile. A failed lookup sets the last error, so callers just return their own failure value.
std::shared_ptr<DeviceContext> FindDC(HDC hdc)
{
    auto dc = FindAs<DeviceContext>(hdc, ObjKind::Dc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Rebuilds clip, in surface coordinates, as the surface's extent cut by the visible region and the
// clip region where these are set. Both are stored relative to the origin, so they are shifted
// first: with origin (100, 50), a clip region of (0, 0)-(20, 10) becomes (100, 50)-(120, 60).
// Without a surface the extent is empty, and so is the clip.
void DeviceContext::updateClip()
{
    // Built in place, so a context whose clip is set again keeps the room it has.
    RECT extent{0, 0, surface ? surface->width() : 0, surface ? surface->height() : 0};
    if (visible) {
        clip = *visible;
        clip.offset(origin.x, origin.y);
        clip.combineWith(Region(extent), Region::Op::And);
    } else {
        clip.setRect(extent);
    }
    if (clipRgn) {
        // A copy is shifted because clipRgn must stay relative to the origin; shifting it in place
        // would add the origin again at each update.
        Region c = *clipRgn;
        c.offset(origin.x, origin.y);
        clip.combineWith(c, Region::Op::And);
    }
}

const std::vector<PALETTEENTRY>& DeviceContext::paletteEntries() const
{
    return palette ? palette->entries : DefaultPaletteEntries();
}

uint32_t DeviceContext::pixelOf(COLORREF color) const
{
    uint32_t rgb = color & 0x00FFFFFF;
    // A high byte of 1 marks a palette index, held in the low 16 bits: 0x01000003 takes entry 3.
    // An index past the end takes the first entry, so the list must not be empty. Any other high
    // byte is dropped and the low 24 bits are used as RGB.
    if ((color >> 24) == 0x01) {
        const auto& entries = paletteEntries();
        size_t index = color & 0xFFFF;
        const PALETTEENTRY& e = index < entries.size() ? entries[index] : entries.front();
        rgb = RGB(e.peRed, e.peGreen, e.peBlue);
    }
    uint32_t px = PixelFromRgb(rgb);
    return mono ? MonoPixel(px) : px;
}

// Comes before any access to the surface's pixels, reads included, as GetPixel and the source side
// of a blit do. Contexts without a bitmap need no step here.
void DeviceContext::beginDraw()
{
    if (bitmap)
        bitmap->loadFromBits();
}

// Closes what beginDraw opened, after the pixels are written. The touched rectangle is in surface
// coordinates; null reports the whole clip box as changed.
void DeviceContext::endDraw(const RECT* touched)
{
    if (bitmap)
        bitmap->storeToBits();
    if (!surface)
        return;
    // Only the part inside the clip box is reported: a box of (0, 0)-(100, 100) and a touched area
    // of (90, 90)-(120, 95) give (90, 90)-(100, 95).
    RECT area = clip.bounds();
    if (touched)
        area = RECT{std::max(area.left, touched->left), std::max(area.top, touched->top),
                    std::min(area.right, touched->right), std::min(area.bottom, touched->bottom)};
    surface->noteChange(area);
}

// The origin is the surface position of the context's device point (0, 0), and the visible region,
// copied here, is relative to it. The context shares ownership of the surface. All fields must be
// in place before updateClip, which reads them.
HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const Region* visible)
{
    if (!surface)
        return nullptr;
    auto dc = std::make_shared<DeviceContext>();
    dc->surface = std::move(surface);
    dc->origin = origin;
    if (visible)
        dc->visible = *visible;
    selectDefaults(*dc);
    dc->updateClip();
    return addDC(std::move(dc));
}

// Moves a live context to another place on its surface. A clip region already set is kept and
// moves along, being relative to the origin, while a null visible region removes the earlier one.
// Memory contexts are refused, as SelectObject sets their origin to zero with each bitmap.
BOOL SetDCSurfaceOrigin(HDC hdc, POINT origin, const Region* visible)
{
    auto dc = FindDC(hdc);
    if (!dc || dc->memory)
        return FALSE;
    dc->origin = origin;
    if (visible)
        dc->visible = *visible;
    else
        dc->visible.reset();
    dc->updateClip();
    return TRUE;
}

// Creates a 1024 x 768 surface if none has been set, or if it was last set to null. The caller's
// pointer stays valid after a replacement.
std::shared_ptr<Surface> ScreenSurface()
{
    Screen& s = screen();
    std::lock_guard lock(s.mutex);
    if (!s.surface)
        s.surface = Surface::create(1024, 768);
    return s.surface;
}

// Affects later calls to ScreenSurface only; contexts made earlier go on drawing to the surface
// they hold.
void SetScreenSurface(std::shared_ptr<Surface> surface)
{
    Screen& s = screen();
    std::lock_guard lock(s.mutex);
    s.surface = std::move(surface);
}

} // namespace win::gdi

namespace win {

using namespace gdi;

namespace {

// Device extent of a context: what clipping starts from when no clip region is set.
Region deviceExtent(const DeviceContext& dc)
{
    if (dc.visible)
        return *dc.visible;
    // The result is in device coordinates, so the surface's rectangle is shifted back by the
    // origin: a 100 x 80 surface with origin (10, 20) gives (-10, -20)-(90, 60).
    int w = dc.surface ? dc.surface->width() : 0, h = dc.surface ? dc.surface->height() : 0;
    return Region(RECT{-dc.origin.x, -dc.origin.y, w - dc.origin.x, h - dc.origin.y});
}

int clipComplexity(const DeviceContext& dc)
{
    return dc.clip.complexity();
}

Region::Op regionOp(int mode)
{
    switch (mode) {
    case RGN_AND:
        return Region::Op::And;
    case RGN_OR:
        return Region::Op::Or;
    case RGN_XOR:
        return Region::Op::Xor;
    case RGN_DIFF:
        return Region::Op::Diff;
    default:
        return Region::Op::Copy;
    }
}

} // namespace

// The given context is only checked for existence, and null is accepted; none of its attributes
// are carried over. The new context is monochrome until a colour bitmap is selected into it.
HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !FindDC(hdc))
        return nullptr;
    auto dc = std::make_shared<DeviceContext>();
    dc->memory = true;
    auto [h, bmp] = defaultBitmap();
    dc->hBitmap = h;
    dc->bitmap = bmp;
    dc->surface = bmp->surface;
    dc->mono = true;
    selectDefaults(*dc);
    dc->updateClip();
    return ToHandle<HDC>(AddObject(std::move(dc)));
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*)
{
    if (!driver || std::strcmp(driver, "DISPLAY") != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateDCForSurface(ScreenSurface(), POINT{0, 0}, nullptr);
}

BOOL DeleteDC(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // Releases the bitmap so that another memory context can select it. A stock bitmap carries no
    // such mark.
    if (dc->bitmap && !dc->bitmap->stock)
        dc->bitmap->selectedIn = 0;
    RemoveObject(hdc);
    return TRUE;
}

// Returns the handle selected before, with two exceptions: a region returns its clip complexity
// code cast to a handle, and a refused bitmap returns null with the selection unchanged.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    auto dc = FindDC(hdc);
    auto o = FindObject(obj);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    uintptr_t h = HandleValue(obj);
    uintptr_t old = 0;
    switch (o->kind) {
    case ObjKind::Pen:
        old = dc->hPen;
        dc->hPen = h;
        dc->pen = std::static_pointer_cast<PenObject>(o);
        break;
    case ObjKind::Brush:
        old = dc->hBrush;
        dc->hBrush = h;
        dc->brush = std::static_pointer_cast<BrushObject>(o);
        break;
    case ObjKind::Font:
        old = dc->hFont;
        dc->hFont = h;
        dc->font = std::static_pointer_cast<FontObject>(o);
        break;
    case ObjKind::Bitmap: {
        auto bmp = std::static_pointer_cast<BitmapObject>(o);
        if (!dc->memory)
            return nullptr;
        uintptr_t self = HandleValue(hdc);
        // selectedIn holds the handle of the owning context. A mark whose context no longer exists
        // does not block selection, and selecting the bitmap again into its own context is
        // allowed.
        if (!bmp->stock && bmp->selectedIn && bmp->selectedIn != self &&
            FindObject(ToHandle<void*>(bmp->selectedIn)))
            return nullptr; // a bitmap lives in one memory context at a time
        // The old bitmap is released before the new one is marked. In the other order, selecting
        // the same bitmap again would leave it unmarked.
        if (dc->bitmap && !dc->bitmap->stock)
            dc->bitmap->selectedIn = 0;
        old = dc->hBitmap;
        dc->hBitmap = h;
        dc->bitmap = bmp;
        if (!bmp->stock)
            bmp->selectedIn = self;
        // Surface and mono follow the bitmap, and origin and visible region are reset. The clip
        // region survives, so the clip is rebuilt against the new bitmap's size.
        dc->surface = bmp->surface;
        dc->mono = bmp->mono;
        dc->origin = {0, 0};
        dc->visible.reset();
        dc->updateClip();
        break;
    }
    case ObjKind::Region: {
        // The region is copied into the context, not held by it, so there is no previous handle to
        // return.
        int r = SelectClipRgn(hdc, ToHandle<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(intptr_t(r));
    }
    default:
        return nullptr;
    }
    return ToHandle<HGDIOBJ>(old);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return ToHandle<HGDIOBJ>(dc->hPen);
    case OBJ_BRUSH:
        return ToHandle<HGDIOBJ>(dc->hBrush);
    case OBJ_FONT:
        return ToHandle<HGDIOBJ>(dc->hFont);
    case OBJ_PAL:
        return ToHandle<HGDIOBJ>(dc->hPalette);
    case OBJ_BITMAP:
        return ToHandle<HGDIOBJ>(dc->hBitmap);
    default:
        return nullptr;
    }
}

namespace {

std::atomic<int>& DisplayBitsOverride()
{
    static std::atomic<int> bits{0};
    return bits;
}

} // namespace

// Changes only the BITSPIXEL answer of GetDeviceCaps, not the surface; 0 restores the usual 32.
void SetDisplayBitsPerPixelForTest(int bits)
{
    DisplayBitsOverride() = bits;
}

// The handle is only validated: the answers describe the screen surface, even for a memory
// context.
int GetDeviceCaps(HDC hdc, int index)
{
    if (!FindDC(hdc))
        return 0;
    auto s = ScreenSurface();
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Millimetres at 96 pixels to the inch of 25.4 mm, in whole numbers: 1024 pixels give 1024
        // * 254 / 960 = 270.
        return s->width() * 254 / 960;
    case VERTSIZE:
        return s->height() * 254 / 960;
    case HORZRES:
        return s->width();
    case VERTRES:
        return s->height();
    case BITSPIXEL:
        return DisplayBitsOverride().load() ? DisplayBitsOverride().load() : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
        return 0;
    case NUMRESERVED:
        return 20;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

namespace {

// Stores the value unchecked and returns the old one; the caller chooses a failure value that can
// be told from a real one.
template <typename T> T setField(HDC hdc, T value, T DeviceContext::*field, T fail)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return fail;
    T old = (*dc).*field;
    (*dc).*field = value;
    return old;
}

template <typename T> T getField(HDC hdc, T DeviceContext::*field, T fail)
{
    auto dc = FindDC(hdc);
    return dc ? (*dc).*field : fail;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c)
{
    return setField(hdc, c, &DeviceContext::textColor, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc)
{
    return getField(hdc, &DeviceContext::textColor, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF c)
{
    return setField(hdc, c, &DeviceContext::bkColor, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc)
{
    return getField(hdc, &DeviceContext::bkColor, CLR_INVALID);
}
UINT SetTextAlign(HDC hdc, UINT align)
{
    return setField(hdc, align, &DeviceContext::textAlign, UINT(GDI_ERROR));
}
UINT GetTextAlign(HDC hdc)
{
    return getField(hdc, &DeviceContext::textAlign, UINT(GDI_ERROR));
}

namespace {

// The bounds are inclusive. Zero can signal failure because every range passed in starts at 1. A
// value out of range leaves the field as it was.
int setMode(HDC hdc, int value, int lo, int hi, int DeviceContext::*field)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    if (value < lo || value > hi) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int old = (*dc).*field;
    (*dc).*field = value;
    return old;
}

int getMode(HDC hdc, int DeviceContext::*field)
{
    auto dc = FindDC(hdc);
    return dc ? (*dc).*field : 0;
}

BOOL setPoint(HDC hdc, int x, int y, LPPOINT old, POINT DeviceContext::*field, bool relative)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT& p = (*dc).*field;
    // The old point is stored before the change, as p refers to the field itself.
    if (old)
        *old = p;
    // A relative move adds to the present point: (5, 5) moved by (3, -2) becomes (8, 3). The clip
    // needs no update, since it does not depend on the brush, viewport or window origins.
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL getPoint(HDC hdc, LPPOINT out, POINT DeviceContext::*field)
{
    auto dc = FindDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = (*dc).*field;
    return TRUE;
}

} // namespace

int SetBkMode(HDC hdc, int mode)
{
    return setMode(hdc, mode, TRANSPARENT, OPAQUE, &DeviceContext::bkMode);
}
int GetBkMode(HDC hdc)
{
    return getMode(hdc, &DeviceContext::bkMode);
}
int SetROP2(HDC hdc, int rop2)
{
    return setMode(hdc, rop2, R2_BLACK, R2_WHITE, &DeviceContext::rop2);
}
int GetROP2(HDC hdc)
{
    return getMode(hdc, &DeviceContext::rop2);
}
int SetStretchBltMode(HDC hdc, int mode)
{
    return setMode(hdc, mode, BLACKONWHITE, HALFTONE, &DeviceContext::stretchMode);
}
int GetStretchBltMode(HDC hdc)
{
    return getMode(hdc, &DeviceContext::stretchMode);
}
int SetPolyFillMode(HDC hdc, int mode)
{
    return setMode(hdc, mode, ALTERNATE, WINDING, &DeviceContext::polyFillMode);
}
int GetPolyFillMode(HDC hdc)
{
    return getMode(hdc, &DeviceContext::polyFillMode);
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setPoint(hdc, x, y, old, &DeviceContext::brushOrg, false);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT org)
{
    return getPoint(hdc, org, &DeviceContext::brushOrg);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setPoint(hdc, x, y, old, &DeviceContext::viewportOrg, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org)
{
    return getPoint(hdc, org, &DeviceContext::viewportOrg);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old)
{
    return setPoint(hdc, dx, dy, old, &DeviceContext::viewportOrg, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setPoint(hdc, x, y, old, &DeviceContext::windowOrg, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org)
{
    return getPoint(hdc, org, &DeviceContext::windowOrg);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old)
{
    return setPoint(hdc, dx, dy, old, &DeviceContext::windowOrg, true);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count)
{
    auto dc = FindDC(hdc);
    // A null array is accepted when there is nothing to convert.
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = {dc->toDevX(points[i].x), dc->toDevY(points[i].y)};
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count)
{
    auto dc = FindDC(hdc);
    if (!dc || (!points && count > 0))
        return FALSE;
    // Device coordinates leave out the surface origin, so only the viewport and window origins
    // count: with viewport 10 and window 3, device 15 becomes logical 8.
    for (int i = 0; i < count; ++i)
        points[i] = {points[i].x - dc->viewportOrg.x + dc->windowOrg.x,
                     points[i].y - dc->viewportOrg.y + dc->windowOrg.y};
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN rgn)
{
    return ExtSelectClipRgn(hdc, rgn, RGN_COPY);
}

// The region is taken in device coordinates and copied, so the caller keeps its own. A null region
// removes the clip region and is valid only with RGN_COPY. Failures return ERROR and leave the
// clip alone; success returns the complexity of the effective clip, not of the region passed.
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode)
{
    auto dc = FindDC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (!rgn) {
        if (mode != RGN_COPY)
            return ERROR;
        dc->clipRgn.reset();
    } else {
        auto r = FindAs<RegionObject>(rgn, ObjKind::Region);
        if (!r)
            return ERROR;
        if (mode == RGN_COPY) {
            dc->clipRgn = r->region;
        } else {
            // With no clip region set, combining starts from all that the context can show, so
            // RGN_DIFF leaves everything except the given region.
            Region current = dc->clipRgn ? *dc->clipRgn : deviceExtent(*dc);
            dc->clipRgn = Region::combine(current, r->region, regionOp(mode));
        }
    }
    dc->updateClip();
    return clipComplexity(*dc);
}

namespace {

int clipWithRect(HDC hdc, int left, int top, int right, int bottom, Region::Op op)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    // The corners are turned into device coordinates now, so later changes to the viewport or
    // window origin do not move the clip.
    Region r(RECT{dc->toDevX(left), dc->toDevY(top), dc->toDevX(right), dc->toDevY(bottom)});
    // The current clip is changed where it is, not copied first: every window's frame is painted
    // through a context whose clip leaves out the client area.
    if (dc->clipRgn)
        dc->clipRgn->combineWith(r, op);
    else if (dc->visible)
        dc->clipRgn = Region::combine(*dc->visible, r, op);
    else
        dc->clipRgn = Region::combine(deviceExtent(*dc), r, op);
    dc->updateClip();
    return clipComplexity(*dc);
}

} // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return clipWithRect(hdc, left, top, right, bottom, Region::Op::And);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return clipWithRect(hdc, left, top, right, bottom, Region::Op::Diff);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    // Without a clip region there is nothing to move: the visible region and surface extent stay
    // put.
    if (dc->clipRgn) {
        dc->clipRgn->offset(dx, dy);
        dc->updateClip();
    }
    return clipComplexity(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect)
        return ERROR;
    RECT b = dc->clip.bounds();
    // The clip is in surface coordinates and the answer in logical ones, so all three origins are
    // taken out: with origin 100, viewport 10 and window 0, a left edge of 130 is returned as 20.
    LONG dx = dc->origin.x + dc->viewportOrg.x - dc->windowOrg.x;
    LONG dy = dc->origin.y + dc->viewportOrg.y - dc->windowOrg.y;
    // An empty clip gives an all-zero rectangle, without the shift that would make its corners
    // nonzero.
    if (dc->clip.empty())
        *rect = RECT{};
    else
        *rect = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    return clipComplexity(*dc);
}

// Copies out only the clip region set by the caller, in device coordinates, without the visible
// region or surface bounds. Returns 1 when copied, 0 when none is set (the target is then
// unchanged) and -1 for a bad handle.
int GetClipRgn(HDC hdc, HRGN rgn)
{
    auto dc = FindDC(hdc);
    auto r = FindAs<RegionObject>(rgn, ObjKind::Region);
    if (!dc || !r)
        return -1;
    if (!dc->clipRgn)
        return 0;
    r->region = *dc->clipRgn;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    return dc && dc->clip.contains(dc->toSurfX(x), dc->toSurfY(y));
}

BOOL RectVisible(HDC hdc, LPCRECT rect)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // Any overlap with the clip is enough; the rectangle need not lie wholly inside.
    return dc->clip.intersects(dc->toSurf(*rect));
}

} // namespace win
