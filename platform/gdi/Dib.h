#pragma once
// Device-independent bitmap formats: checking a BITMAPINFO and converting its rows to and from
// 32-bit pixels. 1, 4 and 8 bits use the colour table; 16 and 32 bits take BI_RGB (5-5-5 and
// 8-8-8) or BI_BITFIELDS masks; 24 bits are blue, green, red.

#include "platform/base/DibRow.h"
#include "platform/gdi/WinGdi.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace win::gdi {

struct DibFormat
{
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue for 16 and 32 bits
    std::vector<uint32_t> colors;  // colour table as pixels (0x00RRGGBB), 1 to 8 bits
    size_t stride = 0;             // bytes per row, a multiple of 4

    size_t imageSize() const { return stride * size_t(height); }
    // True for 32-bit rows whose bytes already are our pixels.
    bool isNative() const;
    // Offset in the bits of row y counted from the top of the picture.
    size_t rowOffset(int y) const { return stride * size_t(topDown ? y : height - 1 - y); }
};

// Checks the header and reads the colour table and masks; palette-relative tables
// (DIB_PAL_COLORS) are resolved through `palette` (the context's palette entries).
// Refuses sizes whose bits could not be addressed (more than 2^28 pixels).
std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT usage,
                                       const std::vector<PALETTEENTRY>* palette = nullptr);

// Converts n pixels of a DIB row starting at column x0.
void DecodeDibRow(const DibFormat& f, const uint8_t* row, int x0, int n, uint32_t* out);
// Writes n pixels into a DIB row from column 0; paletted formats take the nearest table entry.
void EncodeDibRow(const DibFormat& f, const uint32_t* in, int n, uint8_t* row);

// Index of the table entry nearest to the pixel (squared distance, first wins).
unsigned NearestColorIndex(const std::vector<uint32_t>& table, uint32_t pixel);

} // namespace win::gdi
