#pragma once
// A tour: a group that members join behind its leader, moved through the room as one.

#include "client/room/groups/CRoomGroup.h"

class CTourGroup : public CRoomGroup
{
public:
    explicit CTourGroup(const GroupNeighbours& neighbours) : CRoomGroup(neighbours) {}

    // A move of the group itself was refused.
    void moveRefused(uint32_t code, ZxElement* container, uint16_t tag) override;

    int CreateWindow() override;
    bool IsTourOrGame() const override { return true; }

    // The client core repositions the group: into the room container at the point locator, or
    // into the place's second container where it stands.
    uint32_t RequestMove(const ZxLocator& point);
    uint32_t RequestMoveToList();
};
