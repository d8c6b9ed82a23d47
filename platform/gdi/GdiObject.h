#pragma once
// The drawing objects behind the handles (pens, brushes, bitmaps, regions, palettes, fonts and
// device contexts) and the one handle table that names them all, so that any handle can be
// passed where the platform takes an HGDIOBJ.

#include "platform/gdi/Dib.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/WinGdi.h"

#include <memory>
#include <optional>
#include <vector>

namespace win::gdi {

class RealFont;

enum class ObjKind : uint8_t
{
    Pen,
    Brush,
    Bitmap,
    Region,
    Palette,
    Font,
    Dc
};

struct GdiObject
{
    explicit GdiObject(ObjKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    const ObjKind kind;
    bool stock = false; // stock objects survive DeleteObject
};

struct PenObject : GdiObject
{
    PenObject() : GdiObject(ObjKind::Pen) {}
    int style = PS_SOLID;
    int width = 1; // 0 and 1 both draw one pixel
    COLORREF color = 0;
};

struct BrushObject : GdiObject
{
    BrushObject() : GdiObject(ObjKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<const Surface> pattern; // a copy of the pattern bitmap
    bool patternMono = false;               // 0 bits take the text colour, 1 bits the background
    uintptr_t patternHandle = 0;            // for GetObject
};

struct BitmapObject : GdiObject
{
    BitmapObject() : GdiObject(ObjKind::Bitmap) {}
    std::shared_ptr<Surface> surface;
    bool mono = false; // a 1-bit device bitmap: pixels are black or white
    int bitsPixel = 32;
    // A DIB section keeps its bits where the caller can write them; formats other than plain
    // 32 bits are copied to the surface before and back after each drawing call.
    std::optional<DibFormat> dib;
    BITMAPINFOHEADER dibHeader{};
    std::unique_ptr<uint32_t[]> dibBits;
    uintptr_t selectedIn = 0; // the memory context holding it

    bool needsSync() const { return dib && !dib->isNative(); }
    void loadFromBits();
    void storeToBits();
    uint8_t* bits() { return reinterpret_cast<uint8_t*>(dibBits.get()); }
};

struct RegionObject : GdiObject
{
    RegionObject() : GdiObject(ObjKind::Region) {}
    Region region;
};

struct PaletteObject : GdiObject
{
    PaletteObject() : GdiObject(ObjKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct FontObject : GdiObject
{
    FontObject() : GdiObject(ObjKind::Font) {}
    LOGFONT logfont{};
    std::shared_ptr<RealFont> font;
};

uintptr_t AddObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(const void* handle);
std::shared_ptr<GdiObject> RemoveObject(const void* handle);

template <typename T> std::shared_ptr<T> FindAs(const void* handle, ObjKind kind)
{
    auto o = FindObject(handle);
    if (!o || o->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(o);
}

inline uintptr_t HandleValue(const void* h)
{
    return reinterpret_cast<uintptr_t>(h);
}
template <typename H> H ToHandle(uintptr_t v)
{
    return reinterpret_cast<H>(v);
}

// Creates a bitmap object of the given kind and size (0 pixels: black).
std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono);

// The stock objects a fresh context starts with.
uintptr_t StockHandle(int index);
std::shared_ptr<GdiObject> StockObject(int index);
// The palette of a context without one selected: the twenty static colours.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();

} // namespace win::gdi
