/*
 * Creates the group object whose class fits a group's kind, handing it the neighbours; a numeric
 * type is first turned into a kind by GroupKindOf. The caller receives a plain pointer to a new
 * object.
 */
#include "client/room/RoomGroupFactory.h"

#include "client/core/MemberRoles.h"
#include "client/room/CGameTableGroup.h"
#include "client/room/COneOnOneGroup.h"
#include "client/room/CRowGroup.h"
#include "client/room/CTourGroup.h"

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
    case GroupKind::Room:
        break;
    }
    // Room ends up here, as would a value without a case, so the result is never null.
    return new CRoomGroup(neighbours);
}
