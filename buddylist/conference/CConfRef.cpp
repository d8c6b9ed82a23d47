/*
 * Fixes the wire layout of a conference reference, id in network order and then name, so both
 * directions must change together.
 */
#include "buddylist/conference/CConfRef.h"

#include "lib/tmbl/TmblNdrStream.h"

void CConfRef::Write(TmblNdrStream& stream) const
{
    stream.writeU32(id, /*network=*/true);
    stream.writeString(name);
}

bool CConfRef::Read(TmblNdrStream& stream)
{
    return stream.readU32(id, /*network=*/true) && stream.readString(name);
}
