#pragma once
// A rectangle of 32-bit pixels, 0x00RRGGBB in each (the byte order of a 32-bit DIB: blue, green,
// red, zero). Device contexts draw on surfaces: memory bitmaps, the screen, and the window
// manager's windows. A surface may own its pixels or view memory owned by someone else (a DIB
// section's bits, bottom-up rows included).

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace win::gdi {

class Surface
{
public:
    // An owned surface, every pixel 0 (black).
    static std::shared_ptr<Surface> create(int width, int height);
    // A view of `pixels`: row y starts at pixels + y * strideBytes (negative for bottom-up rows).
    static std::shared_ptr<Surface> view(int width, int height, uint8_t* pixels, ptrdiff_t strideBytes);

    int width() const { return m_width; }
    int height() const { return m_height; }

    uint32_t* row(int y) { return reinterpret_cast<uint32_t*>(m_origin + y * m_stride); }
    const uint32_t* row(int y) const { return reinterpret_cast<const uint32_t*>(m_origin + y * m_stride); }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, uint32_t value) { row(y)[x] = value; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    void fill(uint32_t value);

    // What changed since the last look, for a surface that someone shows (a top-level window's,
    // the screen's): drawing notes the rectangle it may have touched, the presenter takes the
    // union. Only a tracked surface keeps it (memory bitmaps need none), and tracking starts with
    // the whole surface changed. onChange is called (on the drawing thread) when a change comes
    // after the last look. Any thread.
    void trackChanges(std::function<void()> onChange = {});
    void noteChange(const RECT& area);
    std::optional<RECT> takeChanges();

private:
    Surface() = default;

    struct Changes
    {
        std::mutex mutex;
        std::optional<RECT> area;
        std::function<void()> onChange;
    };

    int m_width = 0;
    int m_height = 0;
    uint8_t* m_origin = nullptr;
    ptrdiff_t m_stride = 0;
    std::vector<uint32_t> m_owned;
    std::unique_ptr<Changes> m_changes; // null: not tracked
};

// Sets `count` pixels from `pixels` on to `value`. A short span (most fills: an avatar's row, a
// border) is a few vector stores where it is drawn, cheaper than any call; a longer one is copied
// on in blocks (FillLongPixels).
inline constexpr size_t kShortFill = 64;
void FillLongPixels(uint32_t* pixels, size_t count, uint32_t value);
inline void FillPixels(uint32_t* pixels, size_t count, uint32_t value)
{
    if (count > kShortFill)
        return FillLongPixels(pixels, count, value);
    // Four pixels a store: the compiler keeps a loop over single pixels a loop of single stores.
    const uint32_t four[4] = {value, value, value, value};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(pixels + i, four, sizeof four);
    for (; i < count; ++i)
        pixels[i] = value;
}

// Pixel values are 0x00RRGGBB; colour values (COLORREF) are 0x00BBGGRR.
constexpr uint32_t PixelFromRgb(uint32_t colorref)
{
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
constexpr uint32_t RgbFromPixel(uint32_t pixel)
{
    return PixelFromRgb(pixel);
}

constexpr uint32_t kPixelMask = 0x00FFFFFF;
constexpr uint32_t kWhitePixel = 0x00FFFFFF;

} // namespace win::gdi
