#include "lib/zx/place/ZxTypeWords.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxTypeWord.h"

bool isValidTypeWord(uint32_t type)
{
    return zxIsValidTypeWord(type);
}

bool isMarkedMemberType(uint32_t type)
{
    return (type & 0x180) == 0x180;
}

bool isOtherMemberType(uint32_t type)
{
    return (type & 0x180) == 0x100;
}

bool isPrivilegedMemberType(uint32_t type)
{
    uint32_t low = type & 0x7F;
    return (type & kZxMemberType) && low >= 16 && low <= 31;
}

bool isOwnPlaceType(uint32_t type)
{
    return (type & 0x880) == 0x880;
}

bool isReplicaPlaceType(uint32_t type)
{
    return (type & 0x840) == 0x840;
}

bool isPrivatePlaceType(uint32_t type)
{
    return (type & 0x820) == 0x820;
}

bool isPublicPlaceType(uint32_t type)
{
    return (type & 0x820) == 0x800;
}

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
