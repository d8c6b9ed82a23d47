#pragma once
// Boolean raster operations on pixels. A ternary operation is named by its index byte: its result
// for pattern P = 0xF0, source S = 0xCC and destination D = 0xAA, so bit (p<<2 | s<<1 | d) of the
// index is the result for those input bits. Binary (ROP2) modes map onto ternary indexes.

#include "platform/base/WinTypes.h"

#include <cstdint>

namespace win::gdi {

constexpr uint8_t kRopSrcCopy = 0xCC, kRopPatCopy = 0xF0, kRopDstInvert = 0x55, kRopNop = 0xAA;

constexpr uint8_t RopIndex(DWORD rop)
{
    return uint8_t((rop >> 16) & 0xFF);
}
// R2_BLACK (1) .. R2_WHITE (16): bit (p<<1 | d) of (mode - 1) is the result.
uint8_t RopFromRop2(int rop2);
constexpr bool RopUsesSource(uint8_t r)
{
    return ((r >> 2) & 0x33) != (r & 0x33);
}
constexpr bool RopUsesPattern(uint8_t r)
{
    return ((r >> 4) & 0x0F) != (r & 0x0F);
}
constexpr bool RopUsesDest(uint8_t r)
{
    return ((r >> 1) & 0x55) != (r & 0x55);
}

uint32_t ApplyRop(uint8_t index, uint32_t p, uint32_t s, uint32_t d);
// d[i] = op(p[i], s[i], d[i]) for n pixels; p or s may be null when the operation ignores them.
// When `mask` is given, only pixels with mask[i] != 0 change.
void RopRow(uint8_t index, const uint32_t* p, const uint32_t* s, uint32_t* d, int n,
            const uint8_t* mask = nullptr);

} // namespace win::gdi
