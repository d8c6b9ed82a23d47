/*
 * Stores a conference member as id, second value and name; Read takes them in Write's order and
 * stops at the first failure, leaving the fields already read overwritten.
 */
#include "buddylist/conference/CMemberEntry.h"

#include "lib/tmbl/TmblNdrStream.h"

void CMemberEntry::Write(TmblNdrStream& stream) const
{
    stream.writeU32(memberId, /*network=*/true);
    stream.writeU32(aux, /*network=*/true);
    stream.writeString(memberName);
}

bool CMemberEntry::Read(TmblNdrStream& stream)
{
    return stream.readU32(memberId, /*network=*/true) && stream.readU32(aux, /*network=*/true) &&
           stream.readString(memberName);
}
