/*
 * Tests and changes type words by their bits and hands validity, reading and writing to the shared
 * zx functions. A predicate that needs a type bit and a flag masks both and compares, so the flag
 * on a word of another type does not count.
 */
#include "lib/zx/place/ZxTypeWords.h"

#include "lib/tmbl/TmblNdrStream.h"

bool isValidTypeWord(uint32_t type)
{
    return zxIsValidTypeWord(type);
}

bool isMarkedMemberType(uint32_t type)
{
    return (type & (kZxMemberType | kZxMarkBit)) == (kZxMemberType | kZxMarkBit);
}

bool isOtherMemberType(uint32_t type)
{
    return zxIsMemberType(type);
}

// Bit 7 is masked off before the range test: low bits 0x14 and 0x94 both give 20 and pass, 0x20
// gives 32 and fails.
bool isPrivilegedMemberType(uint32_t type)
{
    uint32_t low = type & 0x7F;
    return (type & kZxMemberType) && low >= 16 && low <= 31;
}

bool isOwnPlaceType(uint32_t type)
{
    return (type & (kZxPlaceType | kZxMarkBit)) == (kZxPlaceType | kZxMarkBit);
}

bool isReplicaPlaceType(uint32_t type)
{
    return (type & (kZxPlaceType | kZxReplicaBit)) == (kZxPlaceType | kZxReplicaBit);
}

bool isPrivatePlaceType(uint32_t type)
{
    return (type & (kZxPlaceType | kZxPrivateBit)) == (kZxPlaceType | kZxPrivateBit);
}

bool isPublicPlaceType(uint32_t type)
{
    return (type & (kZxPlaceType | kZxPrivateBit)) == kZxPlaceType;
}

// A word that is not a place's comes back unchanged, so a member keeps its mark.
uint32_t basePlaceType(uint32_t type)
{
    if (type & kZxPlaceType)
        return type & ~uint32_t(kZxPrivateBit | kZxReplicaBit | kZxMarkBit);
    return type;
}

uint32_t baseMemberType(uint32_t type)
{
    if (type & kZxMemberType)
        return type & ~kZxMarkBit;
    return type;
}

uint32_t markType(uint32_t type)
{
    return type | kZxMarkBit;
}

uint32_t unmarkType(uint32_t type)
{
    return type & ~kZxMarkBit;
}

void writeTypeWord(TmblNdrStream& stream, uint32_t type)
{
    zxWriteTypeWord(stream, type);
}

bool readTypeWord(TmblNdrStream& stream, uint32_t& out)
{
    return zxReadTypeWord(stream, out);
}
