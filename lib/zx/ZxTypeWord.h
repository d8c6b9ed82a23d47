#pragma once
// Type words: a u16 on the wire, kept in a u32, valid only when exactly one of bits 8-15 is set
// (the element's class: 0x100 member, 0x200 group, 0x400/0x401 the place's containers, 0x800
// place), the server's subtype in the low byte, and three flag bits: 0x80 the local mark (the
// local user's member, the client's own place), 0x40 replica place, 0x20 private place.

#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>

constexpr uint32_t kZxMemberType = 0x100;
constexpr uint32_t kZxGroupType = 0x200;
constexpr uint32_t kZxList0Type = 0x400;
constexpr uint32_t kZxList1Type = 0x401;
constexpr uint32_t kZxPlaceType = 0x800;
constexpr uint32_t kZxAuditoriumType = 0x801;
constexpr uint32_t kZxOrdinaryPlaceType = 0x802;
constexpr uint32_t kZxContainerBits = 0xE00;
constexpr uint32_t kZxMarkBit = 0x80;
constexpr uint32_t kZxReplicaBit = 0x40;
constexpr uint32_t kZxPrivateBit = 0x20;

// Group subtypes the server uses.
constexpr uint32_t kZxTourGroup = 0x201;
constexpr uint32_t kZxPairGroup = 0x202;
constexpr uint32_t kZxGameGroup = 0x206;
constexpr uint32_t kZxRowGroup = 0x207;

constexpr bool zxIsValidTypeWord(uint32_t type)
{
    uint32_t high = (type >> 8) & 0xFF;
    return high != 0 && (high & (high - 1)) == 0 && (type >> 16) == 0;
}

// A member type: the member class without the local mark.
constexpr bool zxIsMemberType(uint32_t type)
{
    return (type & (kZxMemberType | kZxMarkBit)) == kZxMemberType;
}

inline bool zxReadTypeWord(TmblNdrStream& stream, uint32_t& out)
{
    uint16_t v;
    if (!stream.readU16(v) || !zxIsValidTypeWord(v))
        return false;
    out = v;
    return true;
}

inline void zxWriteTypeWord(TmblNdrStream& stream, uint32_t type)
{
    stream.writeU16(static_cast<uint16_t>(type));
}
