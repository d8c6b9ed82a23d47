/*
 * Passes questions about a ZxGroup on to the CRoomGroup behind it, which is found by a runtime
 * cast on each call. The yes/no questions share one helper that takes the test as a member
 * function pointer. The two window calls cast for themselves, since their results are a number and
 * nothing.
 */
#include "client/room/groups/RoomGroupCalls.h"

#include "client/room/groups/CRoomGroup.h"

namespace {

const CRoomGroup* roomGroup(const ZxGroup& group)
{
    return dynamic_cast<const CRoomGroup*>(&group);
}

CRoomGroup* roomGroup(ZxGroup& group)
{
    return dynamic_cast<CRoomGroup*>(&group);
}

// The group object's answer; a plain group says no.
bool answers(const ZxGroup& group, bool (CRoomGroup::*test)() const)
{
    const CRoomGroup* g = roomGroup(group);
    // The cast result is tested first, so the member pointer is never called through null.
    return g && (g->*test)();
}

} // namespace

bool RoomGroupCalls::IsTourOrGame(const ZxGroup& group)
{
    return answers(group, &CRoomGroup::IsTourOrGame);
}

bool RoomGroupCalls::IsGame(const ZxGroup& group)
{
    return answers(group, &CRoomGroup::IsGame);
}

bool RoomGroupCalls::IsOneOnOne(const ZxGroup& group)
{
    return answers(group, &CRoomGroup::IsOneOnOne);
}

bool RoomGroupCalls::IsRow(const ZxGroup& group)
{
    return answers(group, &CRoomGroup::IsRow);
}

bool RoomGroupCalls::IsGameWindowShown(const ZxGroup& group)
{
    return answers(group, &CRoomGroup::IsGameWindowShown);
}

int RoomGroupCalls::CreateWindow(ZxGroup& group)
{
    CRoomGroup* g = roomGroup(group);
    return g ? g->CreateWindow() : 0;
}

void RoomGroupCalls::ReleaseGameWindow(ZxGroup& group)
{
    if (CRoomGroup* g = roomGroup(group))
        g->ReleaseGameWindow();
}
