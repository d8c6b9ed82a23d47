/*
 * Builds the whole BMP in memory as one string, headers first and then the pixel rows, asking the
 * given function once for each pixel.
 */
#pragma once
// Pictures kesto's window tests put into their resource modules: a 24-bit BMP file whose pixel
// (x, y), counted from the top left corner, has the colour the function gives.

#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace kestotest {

inline std::string Bmp24(int width, int height, const std::function<win::COLORREF(int, int)>& colourAt)
{
    // BMP rows are padded to a multiple of 4 bytes: width 5 gives (15 + 3) & ~3 = 16, one byte of
    // padding.
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t image = uint32_t(stride * height);
    std::string file = "BM";
    // Writes the low byte first, as BMP fields need, whatever the host's byte order.
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(char((value >> (8 * i)) & 0xFF));
    };
    // The pixels start at 54, the 14-byte file header plus the 40-byte info header.
    for (auto [value, bytes] : {std::pair{54 + image, 4},
                                {0u, 4},
                                {54u, 4},
                                {40u, 4},
                                {uint32_t(width), 4},
                                {uint32_t(height), 4},
                                {1u, 2},
                                {24u, 2},
                                {0u, 4},
                                {image, 4},
                                {2835u, 4},
                                {2835u, 4},
                                {0u, 4},
                                {0u, 4}})
        put(value, bytes);
    // A positive height in the header means the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const win::COLORREF c = colourAt(x, y);
            // A 24-bit pixel is stored blue, green, red.
            file.push_back(char(win::GetBValue(c)));
            file.push_back(char(win::GetGValue(c)));
            file.push_back(char(win::GetRValue(c)));
        }
        file.append(size_t(stride - width * 3), '\0');
    }
    return file;
}

} // namespace kestotest
