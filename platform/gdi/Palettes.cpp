// Logical palettes, their selection and realisation, and the system palette.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemPalette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace win::gdi {

namespace {

constexpr int kSystemSize = 256;
constexpr int kStaticLow = 10;                // entries 0 .. 9 are static
constexpr int kStaticHigh = kSystemSize - 10; // entries 246 .. 255 are static

// The one palette shared by all contexts. The mutex guards the entries, the used flags and the
// hook. A free entry is stored as black, so only its used flag tells it from a real black.
struct SystemPalette
{
    std::mutex mutex;
    std::array<PALETTEENTRY, kSystemSize> entries{};
    std::array<bool, kSystemSize> used{};
    std::function<void()> hook;

    SystemPalette() { reset(); }
    // The first ten static colours go to entries 0 to 9 and the next ten to 246 to 255, so
    // statics[10] lands at 246. The hook is kept. Once the palette is shared, the caller must hold
    // the mutex.
    void reset()
    {
        const auto& statics = DefaultPaletteEntries();
        entries.fill({0, 0, 0, 0});
        used.fill(false);
        for (int i = 0; i < 10; ++i) {
            entries[size_t(i)] = statics[size_t(i)];
            entries[size_t(kStaticHigh + i)] = statics[size_t(10 + i)];
            used[size_t(i)] = used[size_t(kStaticHigh + i)] = true;
        }
    }
};

SystemPalette& systemPalette()
{
    static SystemPalette p;
    return p;
}

bool sameColor(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// The colours in use, for realising a palette without comparing each of its entries with all
// 256 system entries: games realise their palettes at every paint.
class ColorsInUse
{
public:
    // Takes a snapshot: whoever fills another system entry afterwards must also call add, or a
    // repeat of that colour goes unnoticed.
    ColorsInUse(const std::array<PALETTEENTRY, kSystemSize>& entries,
                const std::array<bool, kSystemSize>& used)
    {
        for (int i = 0; i < kSystemSize; ++i)
            if (used[size_t(i)])
                add(entries[size_t(i)]);
    }
    bool contains(const PALETTEENTRY& e) const { return slots_[find(key(e))] != 0; }
    void add(const PALETTEENTRY& e)
    {
        const uint32_t k = key(e);
        slots_[find(k)] = k;
    }

private:
    // At most 256 colours in 1024 slots, so a probe always ends at the colour or a free slot.
    static constexpr size_t kSlots = 1024;
    static uint32_t key(const PALETTEENTRY& e)
    {
        // Bit 24 keeps black (0x1000000) apart from 0, which marks a free slot. The flags are left
        // out, so entries that differ only in peFlags count as one colour.
        return 0x1000000u | uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
    }
    size_t find(uint32_t k) const
    {
        // The top 10 bits of the 32-bit product give a slot from 0 to 1023; the shift has to
        // change together with kSlots. Colours are never removed, so a free slot proves that the
        // colour is absent.
        size_t i = (k * 2654435761u) >> 22;
        while (slots_[i] != 0 && slots_[i] != k)
            i = (i + 1) % kSlots;
        return i;
    }
    std::array<uint32_t, kSlots> slots_{};
};

// Maps a logical palette into the system palette and returns how many system entries changed.
// Static entries are never touched, which leaves 236 entries, 10 to 245, to share out.
UINT realize(const std::vector<PALETTEENTRY>& logical, bool background)
{
    SystemPalette& sp = systemPalette();
    UINT changed = 0;
    std::function<void()> hook;
    {
        std::lock_guard lock(sp.mutex);
        if (!background) {
            // The foreground palette gets the whole non-static area, in its own order.
            std::array<PALETTEENTRY, kSystemSize> next = sp.entries;
            std::array<bool, kSystemSize> nextUsed = sp.used;
            for (int i = kStaticLow; i < kStaticHigh; ++i) {
                next[size_t(i)] = {0, 0, 0, 0};
                nextUsed[size_t(i)] = false;
            }
            // Built after the clearing above, so only the static colours count as present and the
            // former palette's colours do not block slots.
            ColorsInUse present(next, nextUsed);
            int slot = kStaticLow;
            for (const PALETTEENTRY& e : logical) {
                if (slot >= kStaticHigh)
                    break;
                if (e.peFlags & PC_EXPLICIT)
                    continue;
                // A colour already present shares the existing entry, unless PC_NOCOLLAPSE asks
                // for one of its own.
                if (!(e.peFlags & PC_NOCOLLAPSE) && present.contains(e))
                    continue;
                next[size_t(slot)] = {e.peRed, e.peGreen, e.peBlue, 0};
                nextUsed[size_t(slot)] = true;
                present.add(e);
                ++slot;
            }
            // Compared with the former state, so an entry that was freed counts as well, and
            // realising the same palette twice in a row gives 0 the second time and does not run
            // the hook.
            for (int i = kStaticLow; i < kStaticHigh; ++i)
                if (nextUsed[size_t(i)] != sp.used[size_t(i)] ||
                    (nextUsed[size_t(i)] && !sameColor(next[size_t(i)], sp.entries[size_t(i)])))
                    ++changed;
            sp.entries = next;
            sp.used = nextUsed;
        } else {
            // A background palette only takes free entries for colours not yet present.
            ColorsInUse present(sp.entries, sp.used);
            auto free = sp.used.begin() + kStaticLow;
            const auto end = sp.used.begin() + kStaticHigh;
            for (const PALETTEENTRY& e : logical) {
                if ((e.peFlags & PC_EXPLICIT) || present.contains(e))
                    continue;
                // The search goes on from the last entry taken: entries are only filled in this
                // loop, so none before it can have become free.
                free = std::find(free, end, false);
                if (free == end)
                    break;
                size_t i = size_t(free - sp.used.begin());
                sp.entries[i] = {e.peRed, e.peGreen, e.peBlue, 0};
                sp.used[i] = true;
                present.add(e);
                ++changed;
            }
        }
        // The hook is copied under the lock and run after it is released. The mutex is not
        // recursive, so a hook that reads the system palette would otherwise deadlock.
        if (changed)
            hook = sp.hook;
    }
    if (hook)
        hook();
    return changed;
}

} // namespace

// An empty function turns the notice off. A realisation that has already copied the former hook
// may still call it once.
void SetPaletteChangeHook(std::function<void()> hook)
{
    SystemPalette& sp = systemPalette();
    std::lock_guard lock(sp.mutex);
    sp.hook = std::move(hook);
}

void ResetSystemPalette()
{
    SystemPalette& sp = systemPalette();
    std::lock_guard lock(sp.mutex);
    sp.reset();
}

} // namespace win::gdi

namespace win {

using namespace gdi;

// The entries are copied, so the caller may free its LOGPALETTE afterwards. palPalEntry must
// really hold palNumEntries entries.
HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_shared<PaletteObject>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return ToHandle<HPALETTE>(AddObject(std::move(p)));
}

// Only records the palette and its background flag in the context; the system palette changes when
// RealizePalette is called. Both handles are checked first, so a failed call leaves the context as
// it was.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground)
{
    auto dc = FindDC(hdc);
    auto p = FindAs<PaletteObject>(palette, ObjKind::Palette);
    if (!dc || !p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    uintptr_t old = dc->hPalette;
    dc->hPalette = HandleValue(palette);
    dc->palette = p;
    dc->paletteBackground = forceBackground != 0;
    return ToHandle<HPALETTE>(old);
}

UINT RealizePalette(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return UINT(GDI_ERROR);
    if (!dc->palette || dc->palette->stock)
        return 0; // the default palette is the static colours
    return realize(dc->palette->entries, dc->paletteBackground);
}

// With a null buffer the result is the palette's size. Otherwise the range is cut at the end: of
// 16 entries, start 10 and count 20 copy 6.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto p = FindAs<PaletteObject>(palette, ObjKind::Palette);
    if (!p)
        return 0;
    if (!entries)
        return UINT(p->entries.size());
    if (start >= p->entries.size())
        return 0;
    UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
    std::copy_n(p->entries.begin() + start, n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto p = FindAs<PaletteObject>(palette, ObjKind::Palette);
    if (!p || !entries || p->stock || start >= p->entries.size())
        return 0;
    // The check on start above keeps this subtraction from wrapping round. Only the logical
    // palette is changed; the system palette follows at a later realisation.
    UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
    std::copy_n(entries, n, p->entries.begin() + start);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    auto p = FindAs<PaletteObject>(palette, ObjKind::Palette);
    if (!p || p->entries.empty())
        return CLR_INVALID;
    std::vector<uint32_t> table;
    table.reserve(p->entries.size());
    // Entries are packed with red in the high byte, while a COLORREF has red in the low one;
    // PixelFromRgb brings the wanted colour into the table's order. The mask drops the COLORREF's
    // top byte, which is not part of the colour.
    for (const auto& e : p->entries)
        table.push_back((uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue);
    return NearestColorIndex(table, PixelFromRgb(color & 0xFFFFFF));
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    // Going to a pixel and back yields the colour the context would really draw.
    return RgbFromPixel(dc->pixelOf(color));
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries)
{
    if (!FindDC(hdc))
        return 0;
    // The context only had to exist: its own palette plays no part here. The lock keeps a
    // realisation on another thread from changing entries halfway through the copy.
    SystemPalette& sp = systemPalette();
    std::lock_guard lock(sp.mutex);
    if (!entries)
        return kSystemSize;
    if (start >= kSystemSize)
        return 0;
    UINT n = std::min<UINT>(count, kSystemSize - start);
    std::copy_n(sp.entries.begin() + start, n, entries);
    return n;
}

} // namespace win
