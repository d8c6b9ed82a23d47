/*
 * Holds the process-wide table that turns handles into drawing objects, creates the stock objects,
 * and implements the calls that delete and describe objects by handle. FindObject hands out a
 * shared_ptr, so an object in use outlives its removal from the table. The stock set is built as a
 * whole on the first request for any member and goes into the same table, marked so that
 * DeleteObject leaves it there. For bitmaps whose bits are in a foreign format, loadFromBits and
 * storeToBits carry the pixels to the drawing surface and back.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontEngine.h"

#include <array>
#include <cstring>
#include <mutex>

namespace win::gdi {

namespace {

// The object table and the stock objects live as long as the process: a module's static picture
// (an application palette) may delete its objects from its destructor after this library's own
// statics would have gone.
HandleTable<GdiObject>& table()
{
    static auto* t = new HandleTable<GdiObject>;
    return *t;
}

constexpr int kStockCount = 20;

// handles[i] names objects[i] in the table; an index that createStocks does not fill keeps a null
// object and handle 0.
struct StockSet
{
    std::once_flag once;
    std::array<uintptr_t, kStockCount> handles{};
    std::array<std::shared_ptr<GdiObject>, kStockCount> objects{};
};

StockSet& stocks()
{
    static auto* s = new StockSet;
    return *s;
}

std::shared_ptr<GdiObject> makeBrush(COLORREF c, UINT style = BS_SOLID)
{
    auto b = std::make_shared<BrushObject>();
    b->style = style;
    b->color = c;
    return b;
}

std::shared_ptr<GdiObject> makePen(int style, COLORREF c)
{
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->color = c;
    return p;
}

std::shared_ptr<GdiObject> makeStockFont(const char* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The structure starts zeroed and the last character is not written, so the name is terminated
    // at any length.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return MakeFontObject(lf);
}

// Runs inside the once-guard of readyStocks, so nothing called from here may ask for a stock
// object: StockHandle and StockObject would enter the same guard again before it is done.
void createStocks(StockSet& s)
{
    auto& o = s.objects;
    o[WHITE_BRUSH] = makeBrush(RGB(255, 255, 255));
    o[LTGRAY_BRUSH] = makeBrush(RGB(192, 192, 192));
    o[GRAY_BRUSH] = makeBrush(RGB(128, 128, 128));
    o[DKGRAY_BRUSH] = makeBrush(RGB(64, 64, 64));
    o[BLACK_BRUSH] = makeBrush(RGB(0, 0, 0));
    o[NULL_BRUSH] = makeBrush(0, BS_NULL);
    o[WHITE_PEN] = makePen(PS_SOLID, RGB(255, 255, 255));
    o[BLACK_PEN] = makePen(PS_SOLID, RGB(0, 0, 0));
    o[NULL_PEN] = makePen(PS_NULL, 0);
    // The system font is bold; the variable and GUI fonts are the dialog font ("MS Sans Serif"
    // 8 points); the fixed fonts are "Courier" 10 points.
    o[OEM_FIXED_FONT] = makeStockFont("Terminal", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    o[ANSI_FIXED_FONT] = makeStockFont("Courier", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    o[ANSI_VAR_FONT] = makeStockFont("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    // A positive height is the whole cell, so ascent and descent together make 16 pixels; the em
    // comes out smaller.
    o[SYSTEM_FONT] = makeStockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    o[DEVICE_DEFAULT_FONT] = makeStockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    auto pal = std::make_shared<PaletteObject>();
    pal->entries = DefaultPaletteEntries();
    o[DEFAULT_PALETTE] = pal;
    o[SYSTEM_FIXED_FONT] = makeStockFont("Courier", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    o[DEFAULT_GUI_FONT] = makeStockFont("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    for (int i = 0; i < kStockCount; ++i) {
        if (!o[i])
            continue;
        // Marked before the handle exists, so that no caller can find the object while it still
        // looks deletable.
        o[i]->stock = true;
        s.handles[i] = AddObject(o[i]);
    }
}

StockSet& readyStocks()
{
    // Asked eight times for every context made: once made, the set is told ready by the static's
    // own guard, without the thread-local setup of call_once.
    static StockSet& ready = []() -> StockSet& {
        StockSet& s = stocks();
        std::call_once(s.once, [&s] { createStocks(s); });
        return s;
    }();
    return ready;
}

} // namespace

uintptr_t AddObject(std::shared_ptr<GdiObject> object)
{
    return table().add(std::move(object));
}
std::shared_ptr<GdiObject> FindObject(const void* handle)
{
    return table().find(HandleValue(handle));
}
// Takes the object out whatever its kind or state; the checks for stock objects and selected
// bitmaps are made in DeleteObject.
std::shared_ptr<GdiObject> RemoveObject(const void* handle)
{
    return table().remove(HandleValue(handle));
}

// An index outside 0 to 19 gives 0, which GetStockObject passes on as a null handle without
// setting the last error.
uintptr_t StockHandle(int index)
{
    if (index < 0 || index >= kStockCount)
        return 0;
    return readyStocks().handles[size_t(index)];
}

std::shared_ptr<GdiObject> StockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return readyStocks().objects[size_t(index)];
}

const std::vector<PALETTEENTRY>& DefaultPaletteEntries()
{
    static const std::vector<PALETTEENTRY> entries = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    return entries;
}

// Both kinds get their surface in the same way; mono only sets the flag and the depth that
// GetObject reports.
std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono)
{
    auto b = std::make_shared<BitmapObject>();
    b->surface = Surface::create(width, height);
    b->mono = mono;
    b->bitsPixel = mono ? 1 : 32;
    return b;
}

// Brings in what the caller wrote to the bits since the last drawing call. Device bitmaps and
// native 32-bit sections return at once: they have no second copy to match.
void BitmapObject::loadFromBits()
{
    if (!needsSync())
        return;
    for (int y = 0; y < dib->height; ++y)
        DecodeDibRow(*dib, bits() + dib->rowOffset(y), 0, dib->width, surface->row(y));
}

// Rewrites every row, not just the drawn part, so loadFromBits must have run before the drawing;
// otherwise stale surface pixels would replace what the caller wrote.
void BitmapObject::storeToBits()
{
    if (!needsSync())
        return;
    for (int y = 0; y < dib->height; ++y)
        EncodeDibRow(*dib, surface->row(y), dib->width, bits() + dib->rowOffset(y));
}

} // namespace win::gdi

namespace win {

using namespace gdi;

HGDIOBJ GetStockObject(int index)
{
    return ToHandle<HGDIOBJ>(StockHandle(index));
}

// Contexts are refused like unknown handles, although they share the table. A stock object reports
// success and stays, so callers may delete whatever handle they were given.
BOOL DeleteObject(HGDIOBJ obj)
{
    auto o = FindObject(obj);
    if (!o || o->kind == ObjKind::Dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (o->stock)
        return TRUE;
    // The context handle is looked up as well, so a bitmap whose context no longer exists can be
    // deleted even though selectedIn is still set.
    if (o->kind == ObjKind::Bitmap && static_cast<BitmapObject&>(*o).selectedIn &&
        FindObject(ToHandle<void*>(static_cast<BitmapObject&>(*o).selectedIn)))
        return FALSE; // still selected into a memory context
    // Drops only the table's reference: the handle stops working now, while the object lives on
    // until its last shared_ptr holder lets go.
    RemoveObject(obj);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ obj)
{
    auto o = FindObject(obj);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case ObjKind::Pen:
        return OBJ_PEN;
    case ObjKind::Brush:
        return OBJ_BRUSH;
    case ObjKind::Bitmap:
        return OBJ_BITMAP;
    case ObjKind::Region:
        return OBJ_REGION;
    case ObjKind::Palette:
        return OBJ_PAL;
    case ObjKind::Font:
        return OBJ_FONT;
    case ObjKind::Dc:
        return static_cast<DeviceContext&>(*o).memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

namespace {

// A null buffer asks for the size needed. A buffer that is too small gets nothing and the result
// is 0; there are no partial copies.
template <typename T> int copyOut(const T& value, int size, LPVOID out)
{
    if (!out)
        return int(sizeof(T));
    if (size < int(sizeof(T)))
        return 0;
    std::memcpy(out, &value, sizeof(T));
    return int(sizeof(T));
}

// Only a DIB section reports a bits pointer; for device bitmaps it stays null. Their row size is
// computed: 17 pixels of 1 bit give (17 + 15) / 16 = 2 words, so 4 bytes, while 16 pixels give 2
// bytes.
BITMAP bitmapInfo(BitmapObject& b)
{
    BITMAP bm{};
    bm.bmWidth = b.surface->width();
    bm.bmHeight = b.surface->height();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(b.bitsPixel);
    if (b.dib) {
        bm.bmWidthBytes = LONG(b.dib->stride);
        bm.bmBits = b.bits();
    } else {
        // Device bitmaps have rows aligned to 16 bits.
        bm.bmWidthBytes = LONG(((size_t(bm.bmWidth) * size_t(b.bitsPixel) + 15) / 16) * 2);
    }
    return bm;
}

} // namespace

int GetObject(HGDIOBJ obj, int size, LPVOID out)
{
    auto o = FindObject(obj);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case ObjKind::Pen: {
        auto& p = static_cast<PenObject&>(*o);
        LOGPEN lp{UINT(p.style), {p.width, 0}, p.color};
        return copyOut(lp, size, out);
    }
    case ObjKind::Brush: {
        auto& b = static_cast<BrushObject&>(*o);
        // The last field carries the hatch style for hatched brushes and the pattern's handle for
        // the others, 0 if there is none.
        LOGBRUSH lb{b.style, b.color,
                    b.style == BS_HATCHED ? ULONG_PTR(b.hatch) : ULONG_PTR(b.patternHandle)};
        return copyOut(lb, size, out);
    }
    case ObjKind::Bitmap: {
        auto& b = static_cast<BitmapObject&>(*o);
        // The buffer size chooses the answer for a DIB section: with room for a DIBSECTION, or
        // with no buffer, it is the full structure; a smaller buffer gets the plain BITMAP.
        if (b.dib && (size >= int(sizeof(DIBSECTION)) || !out)) {
            DIBSECTION ds{};
            ds.dsBm = bitmapInfo(b);
            ds.dsBmih = b.dibHeader;
            // The masks mean something only with BI_BITFIELDS; for other formats they are reported
            // as 0.
            for (int i = 0; i < 3; ++i)
                ds.dsBitfields[i] = b.dib->compression == BI_BITFIELDS ? b.dib->masks[i] : 0;
            if (!out)
                return int(sizeof(DIBSECTION));
            return copyOut(ds, size, out);
        }
        return copyOut(bitmapInfo(b), size, out);
    }
    case ObjKind::Font:
        return copyOut(static_cast<FontObject&>(*o).logfont, size, out);
    case ObjKind::Palette: {
        // A palette is described by its entry count alone, 20 for the default one.
        WORD count = WORD(static_cast<PaletteObject&>(*o).entries.size());
        return copyOut(count, size, out);
    }
    // Regions and contexts have no description to copy; the 0 comes without a last error.
    default:
        return 0;
    }
}

// Changes nothing; the result only tells whether the handle names an object.
BOOL UnrealizeObject(HGDIOBJ obj)
{
    // Brush origins are kept per context and palettes are realised afresh each time.
    return FindObject(obj) ? TRUE : FALSE;
}

} // namespace win
