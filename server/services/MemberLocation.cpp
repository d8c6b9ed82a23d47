/*
 * Writes one member's record field by field in a fixed order.
 */
#include "server/services/MemberLocation.h"

namespace zxserver {

void MemberLocation::write(WireWriter& w) const
{
    w.u32(id).u16(type).u8(flag).str(name).u8(network);
    w.str(realName).str(location).str(email).u32(address);
    w.str(placeName).str(placeTitle).u16(placeType);
    // The place type goes out first, so a reader knows whether this byte follows.
    if (TypeWord::isReplicaPlace(placeType))
        w.u8(replica);
    w.u32(groupId).str(groupName).u16(groupType).u8(inGroup);
    writeNamedValues(w, attributes);
}

} // namespace zxserver
