#pragma once
// The place's group factory: the application's group object for a group type.

#include "client/core/neighbours/IPlaceElements.h"
#include "client/room/groups/GroupNeighbours.h"

#include <cstdint>

class CRoomGroup;

// CTourGroup (513), COneOnOneGroup (514), CGameTableGroup (518), CRowGroup (519), else CRoomGroup.
CRoomGroup* CreateRoomGroup(uint32_t type, const GroupNeighbours& neighbours);
// The same by the kind the client core works out from the type (IPlaceElements::CreateGroup).
CRoomGroup* CreateRoomGroup(GroupKind kind, const GroupNeighbours& neighbours);
