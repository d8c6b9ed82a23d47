#pragma once
// What members ask of their groups, answered by the application's group objects. A container
// that is no CRoomGroup (the place's second container is a plain group) answers as a plain
// room group: no kind, no window, nothing to release.

#include "client/room/members/IMemberGroups.h"

class RoomGroupCalls : public IMemberGroups
{
public:
    bool IsTourOrGame(const ZxGroup& group) override;
    bool IsGame(const ZxGroup& group) override;
    bool IsOneOnOne(const ZxGroup& group) override;
    bool IsRow(const ZxGroup& group) override;
    bool IsGameWindowShown(const ZxGroup& group) override;
    int CreateWindow(ZxGroup& group) override;
    void ReleaseGameWindow(ZxGroup& group) override;
};
