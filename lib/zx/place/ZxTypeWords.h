#pragma once
// Type-word predicates of the place tree, over the type-word constants of lib/zx/ZxTypeWord.h.

#include "lib/zx/ZxTypeWord.h"

#include <cstdint>

class TmblNdrStream;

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
