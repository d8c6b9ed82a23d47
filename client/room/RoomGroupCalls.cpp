/*
 * Lets code that holds only a ZxGroup ask for CRoomGroup behaviour: the group is cast at run time
 * and the call forwarded. A group of another class answers false or 0, or is left alone.
 */
#include "client/room/RoomGroupCalls.h"

#include "client/room/CRoomGroup.h"

namespace {

const CRoomGroup* roomGroup(const ZxGroup& group)
{
    // The pointer form of the cast gives null for another class instead of throwing, so callers
    // have to test the result.
    return dynamic_cast<const CRoomGroup*>(&group);
}

CRoomGroup* roomGroup(ZxGroup& group)
{
    return dynamic_cast<CRoomGroup*>(&group);
}

} // namespace

bool RoomGroupCalls::IsTourOrGame(const ZxGroup& group)
{
    const CRoomGroup* g = roomGroup(group);
    return g && g->IsTourOrGame();
}

bool RoomGroupCalls::IsGame(const ZxGroup& group)
{
    const CRoomGroup* g = roomGroup(group);
    return g && g->IsGame();
}

bool RoomGroupCalls::IsOneOnOne(const ZxGroup& group)
{
    const CRoomGroup* g = roomGroup(group);
    return g && g->IsOneOnOne();
}

bool RoomGroupCalls::IsRow(const ZxGroup& group)
{
    const CRoomGroup* g = roomGroup(group);
    return g && g->IsRow();
}

bool RoomGroupCalls::IsGameWindowShown(const ZxGroup& group)
{
    const CRoomGroup* g = roomGroup(group);
    return g && g->IsGameWindowShown();
}

int RoomGroupCalls::CreateWindow(ZxGroup& group)
{
    CRoomGroup* g = roomGroup(group);
    // A 0 can therefore also mean that the group is not a CRoomGroup.
    return g ? g->CreateWindow() : 0;
}

void RoomGroupCalls::ReleaseGameWindow(ZxGroup& group)
{
    if (CRoomGroup* g = roomGroup(group))
        g->ReleaseGameWindow();
}
