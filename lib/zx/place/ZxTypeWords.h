#pragma once
// Type-word functions of the place tree. A type word names an element's class in bits 8-15
// (exactly one of them: 0x100 member, 0x200 group, 0x400/0x401 the place's containers, 0x800
// place), the server's subtype in the low byte, and three flag bits: 0x80 the local mark (the
// local user's member, the client's own place), 0x40 replica place, 0x20 private place.

#include <cstdint>

class TmblNdrStream;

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

// Exactly one of bits 8..15 set (and nothing above: a type word travels as a u16).
bool isValidTypeWord(uint32_t type);
bool isMarkedMemberType(uint32_t type);
bool isOtherMemberType(uint32_t type);
bool isPrivilegedMemberType(uint32_t type);
bool isOwnPlaceType(uint32_t type);
bool isReplicaPlaceType(uint32_t type);
bool isPrivatePlaceType(uint32_t type);
bool isPublicPlaceType(uint32_t type);
uint32_t basePlaceType(uint32_t type);
uint32_t baseMemberType(uint32_t type);
uint32_t markType(uint32_t type);
uint32_t unmarkType(uint32_t type);

// A u16 on the wire; the reader refuses a word that is not valid.
void writeTypeWord(TmblNdrStream& stream, uint32_t type);
bool readTypeWord(TmblNdrStream& stream, uint32_t& out);
