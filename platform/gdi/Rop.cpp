/*
 * Computes raster operations on 32-bit pixels, a row at a time. Each operation is an index byte
 * that serves as a truth table; RopFromRop2 widens a binary mode into such a byte. RopRow first
 * tries whole-row copies, then picks a loop by index, and apply runs that loop with or without a
 * mask. An index without a loop of its own goes through ApplyRop for each pixel. The loops clear
 * the top byte of what they store, while the whole-row copies take it over unchanged.
 */
#include "platform/gdi/Rop.h"

#include "platform/gdi/Surface.h"

#include <cstring>

namespace win::gdi {

// The four results of a binary mode are spread over the eight entries of a ternary index.
// R2_XORPEN (7) gives table 6, binary 0110, which sets entries 1, 3, 4 and 6: 0x5A, pattern XOR
// destination.
uint8_t RopFromRop2(int rop2)
{
    if (rop2 < 1 || rop2 > 16)
        rop2 = 13; // R2_COPYPEN
    unsigned table = unsigned(rop2 - 1);
    uint8_t index = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned p = (i >> 2) & 1, d = i & 1;
        // Bit 1 of i, the source, is left out of the lookup, so both source values get the same
        // result and the index never depends on the source.
        if (table & (1u << ((p << 1) | d)))
            index |= uint8_t(1u << i);
    }
    return index;
}

// Each minterm marks the bit positions where the three inputs match one combination, so all bits
// of a pixel are worked out at once. Index 0x88 sets entries 3 and 7, and their sum is S & D
// whatever P is.
uint32_t ApplyRop(uint8_t index, uint32_t p, uint32_t s, uint32_t d)
{
    // Sum of the minterms whose bit is set in the index.
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(index & (1u << i)))
            continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The inverted inputs set bits in the unused top byte, which must be zero in a pixel.
    return r & kPixelMask;
}

namespace {

// A null p or s reads as 0, so an operation that ignores an operand can go without its row. The
// mask is tested once, outside the loops, to keep the unmasked loop free of it.
template <typename Op>
void apply(const uint32_t* p, const uint32_t* s, uint32_t* d, int n, const uint8_t* mask, Op op)
{
    if (mask) {
        for (int i = 0; i < n; ++i)
            if (mask[i])
                d[i] = op(p ? p[i] : 0, s ? s[i] : 0, d[i]) & kPixelMask;
    } else {
        for (int i = 0; i < n; ++i)
            d[i] = op(p ? p[i] : 0, s ? s[i] : 0, d[i]) & kPixelMask;
    }
}

} // namespace

void RopRow(uint8_t index, const uint32_t* p, const uint32_t* s, uint32_t* d, int n, const uint8_t* mask)
{
    // A negative n would turn into a huge size_t in the copies below.
    if (n <= 0)
        return;
    // memmove allows s and d to overlap, as when a row is shifted within itself; memcpy needs p
    // and d to be separate.
    if (!mask) {
        switch (index) {
        case kRopSrcCopy:
            std::memmove(d, s, size_t(n) * 4);
            return;
        case kRopPatCopy:
            std::memcpy(d, p, size_t(n) * 4);
            return;
        case kRopNop:
            return;
        default:
            break;
        }
    }
    // The operations the suite uses run as plain loops; any other index goes through its minterms.
    switch (index) {
    case 0x00:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t, uint32_t) { return 0u; });
    case 0xFF:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t, uint32_t) { return ~0u; });
    // This case and 0xF0 are reached only with a mask, as the copies above have already returned
    // otherwise.
    case 0xCC:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t) { return S; });
    case 0xF0:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t, uint32_t) { return P; });
    case 0xAA:
        return;
    case 0x88:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return S & D; });
    case 0xEE:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return S | D; });
    case 0x66:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return S ^ D; });
    case 0x44:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return S & ~D; });
    case 0x33:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t) { return ~S; });
    case 0x11:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return ~(S | D); });
    case 0x55:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t, uint32_t D) { return ~D; });
    case 0x5A:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t, uint32_t D) { return P ^ D; });
    case 0xC0:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t S, uint32_t) { return P & S; });
    case 0xBB:
        return apply(p, s, d, n, mask, [](uint32_t, uint32_t S, uint32_t D) { return ~S | D; });
    case 0xFB:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t S, uint32_t D) { return P | ~S | D; });
    case 0xA0:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t, uint32_t D) { return P & D; });
    case 0xFA:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t, uint32_t D) { return P | D; });
    // The source selects bit by bit: the destination stays where it is 1 and the pattern shows
    // where it is 0. 0xE2 below is the reverse.
    case 0xB8:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t S, uint32_t D) { return (P & ~S) | (S & D); });
    case 0xE2:
        return apply(p, s, d, n, mask, [](uint32_t P, uint32_t S, uint32_t D) { return (D & ~S) | (S & P); });
    default:
        return apply(p, s, d, n, mask,
                     [index](uint32_t P, uint32_t S, uint32_t D) { return ApplyRop(index, P, S, D); });
    }
}

} // namespace win::gdi
