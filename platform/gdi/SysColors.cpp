// The system colours, read by the 3-D drawing functions and by FillRect's (COLOR_xxx + 1)
// brushes. The defaults are the classic grey scheme.

#include "platform/gdi/DeviceContext.h"

#include <array>
#include <atomic>
#include <mutex>

namespace win {

using namespace gdi;

namespace {

// Valid indexes are 0 to 30; the functions below check against this before they touch the arrays.
constexpr int kColorCount = 31;

// Each index has a colour, a brush handle and the brush object behind it. The mutex covers
// creating brushes and changing colours.
struct SysColorTable
{
    // The colours and the brushes' handles are read without the lock: every window's painting
    // asks for some of them, and they change only through SetSysColors.
    std::mutex mutex;
    std::array<std::atomic<COLORREF>, kColorCount> colors{
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
        RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),  RGB(181, 181, 181), RGB(49, 106, 197),
        RGB(192, 192, 192),
    };
    // 0 means that the brush has not been made yet.
    std::array<std::atomic<uintptr_t>, kColorCount> brushes{};
    // Used only under the mutex; SetSysColors reaches the brushes already made through it.
    std::array<std::shared_ptr<BrushObject>, kColorCount> brushObjects{};
};

SysColorTable& sysColors()
{
    static SysColorTable t;
    return t;
}

} // namespace

// An index out of range gives 0, the same value as black.
DWORD GetSysColor(int index)
{
    if (index < 0 || index >= kColorCount)
        return 0;
    return sysColors().colors[size_t(index)].load(std::memory_order_relaxed);
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kColorCount)
        return nullptr;
    SysColorTable& t = sysColors();
    // The acquire pairs with the release store below: a thread that sees the handle also sees the
    // finished brush.
    if (uintptr_t made = t.brushes[size_t(index)].load(std::memory_order_acquire))
        return ToHandle<HBRUSH>(made);
    std::lock_guard lock(t.mutex);
    // Checked again under the lock, since another thread may have made the brush between the first
    // check and here. Without this, two handles could be given out for one colour.
    if (!t.brushes[size_t(index)].load(std::memory_order_relaxed)) {
        auto b = std::make_shared<BrushObject>();
        b->color = t.colors[size_t(index)].load(std::memory_order_relaxed);
        b->stock = true;
        t.brushObjects[size_t(index)] = b;
        t.brushes[size_t(index)].store(AddObject(b), std::memory_order_release);
    }
    return ToHandle<HBRUSH>(t.brushes[size_t(index)].load(std::memory_order_relaxed));
}

// Indexes out of range are skipped and the rest still take effect. The top byte of each colour is
// dropped.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors)
{
    if (count < 0 || (count > 0 && (!indexes || !colors)))
        return FALSE;
    SysColorTable& t = sysColors();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < count; ++i) {
        int index = indexes[i];
        if (index < 0 || index >= kColorCount)
            continue;
        t.colors[size_t(index)].store(colors[i] & 0x00FFFFFF, std::memory_order_relaxed);
        // A brush already made is recoloured in place, so handles given out earlier stay valid and
        // carry the new colour. One not made yet picks the colour up when it is created.
        if (t.brushObjects[size_t(index)])
            t.brushObjects[size_t(index)]->color = colors[i] & 0x00FFFFFF;
    }
    return TRUE;
}

} // namespace win
