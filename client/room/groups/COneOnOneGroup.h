#pragma once
// A one-on-one conversation: two members side by side in one window, with no balloons.

#include "client/room/groups/CRoomGroup.h"

class COneOnOneGroup : public CRoomGroup
{
public:
    explicit COneOnOneGroup(const GroupNeighbours& neighbours) : CRoomGroup(neighbours) {}

    // CRoomGroup's window is already the two-avatar one.
    bool IsOneOnOne() const override { return true; }
};
