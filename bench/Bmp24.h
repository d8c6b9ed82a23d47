#pragma once
// Pictures the benchmarks make in memory: a 24-bit BMP file whose pixel (x, y), counted from the
// bottom row up as the file stores it, has the colour the function gives.

#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace bench {

template <class ColourAt> std::vector<uint8_t> Bmp24(int width, int height, ColourAt colourAt)
{
    const int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> file;
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(uint8_t(value >> (8 * i)));
    };
    file.push_back('B');
    file.push_back('M');
    for (const auto& [value, bytes] : {std::pair{uint32_t(54 + stride * height), 4},
                                       {0u, 4},
                                       {54u, 4},
                                       {40u, 4},
                                       {uint32_t(width), 4},
                                       {uint32_t(height), 4},
                                       {1u, 2},
                                       {24u, 2},
                                       {0u, 4},
                                       {uint32_t(stride * height), 4},
                                       {2835u, 4},
                                       {2835u, 4},
                                       {0u, 4},
                                       {0u, 4}})
        put(value, bytes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const win::COLORREF c = colourAt(x, y);
            file.push_back(win::GetBValue(c));
            file.push_back(win::GetGValue(c));
            file.push_back(win::GetRValue(c));
        }
        file.insert(file.end(), size_t(stride - width * 3), 0);
    }
    return file;
}

} // namespace bench
