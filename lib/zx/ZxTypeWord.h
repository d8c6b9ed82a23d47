#pragma once
// Type words: a u16 on the wire, kept in a u32, valid only when exactly one of bits 8-15 is set
// (the element's class). Bit 0x100 marks a member, 0x800 a place; 0x80 is the local mark set on
// the local user's own member.

#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>

constexpr uint32_t kZxMemberBit = 0x100;
constexpr uint32_t kZxPlaceBit = 0x800;
constexpr uint32_t kZxLocalMark = 0x80;

constexpr bool zxIsValidTypeWord(uint32_t type)
{
    uint32_t high = (type >> 8) & 0xFF;
    return high != 0 && (high & (high - 1)) == 0 && (type >> 16) == 0;
}

// A member type: bits 0x180 equal 0x100 (the member class without the local mark).
constexpr bool zxIsMemberType(uint32_t type)
{
    return (type & 0x180) == 0x100;
}

inline bool zxReadTypeWord(TmblNdrStream& stream, uint32_t& out)
{
    uint16_t v;
    if (!stream.readU16(v, true) || !zxIsValidTypeWord(v))
        return false;
    out = v;
    return true;
}

inline void zxWriteTypeWord(TmblNdrStream& stream, uint32_t type)
{
    stream.writeU16(static_cast<uint16_t>(type), true);
}
