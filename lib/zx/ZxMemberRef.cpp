/*
 * Reads a member reference in wire order; a failure midway can leave earlier fields already
 * changed.
 */
#include "lib/zx/ZxMemberRef.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxTypeWord.h"

bool ZxMemberRef::read(TmblNdrStream& stream, uint32_t localId)
{
    uint8_t net;
    if (!stream.readU32(id) || !zxReadTypeWord(stream, type) || !(type & kZxMemberType) ||
        !stream.readString(name) || !stream.readU8(net) || !stream.readU32(address, /*network=*/false))
        return false;
    network = net;
    // Id 0 never gets the mark, even when localId is 0.
    if (id != 0 && id == localId)
        type |= kZxMarkBit;
    return true;
}
