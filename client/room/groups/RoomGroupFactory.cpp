/*
 * Turns a group type or kind into a newly allocated group object. The numeric overload only maps
 * the type with GroupKindOf and hands on, so the class is chosen in a single switch.
 */
#include "client/room/groups/RoomGroupFactory.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/groups/CGameTableGroup.h"
#include "client/room/groups/COneOnOneGroup.h"
#include "client/room/groups/CRowGroup.h"
#include "client/room/groups/CTourGroup.h"

CRoomGroup* CreateRoomGroup(uint32_t type, const GroupNeighbours& neighbours)
{
    return CreateRoomGroup(GroupKindOf(type), neighbours);
}

CRoomGroup* CreateRoomGroup(GroupKind kind, const GroupNeighbours& neighbours)
{
    switch (kind) {
    case GroupKind::Tour:
        return new CTourGroup(neighbours);
    case GroupKind::OneOnOne:
        return new COneOnOneGroup(neighbours);
    case GroupKind::GameTable:
        return new CGameTableGroup(neighbours);
    case GroupKind::Row:
        return new CRowGroup(neighbours);
    // Room shares the final return with any value outside the listed kinds, so a caller gets a
    // group object in those cases too.
    case GroupKind::Room:
        break;
    }
    return new CRoomGroup(neighbours);
}
