#pragma once
// What every reader of device-independent bitmap rows agrees on: the bit counts a row may have
// and its length in bytes. Here, below the drawing and resource modules, because both read such
// rows, and the picture library with them.

#include <cstdint>

namespace win {

// Bits per pixel of an uncompressed or bit-field bitmap.
constexpr bool IsDibBitCount(uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of one pixel row, padded to a multiple of four. 64 bits wide, so no width and bit count
// a header can hold overflows; callers bound the product with the height themselves.
constexpr uint64_t DibStride(uint32_t width, uint32_t bitCount)
{
    return (uint64_t(width) * bitCount + 31) / 32 * 4;
}

} // namespace win
