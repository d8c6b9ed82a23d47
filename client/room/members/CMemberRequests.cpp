// The member-level requests: moves, joining a group or a game, a one-on-one conversation.

#include "client/room/members/CMember.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/IMemberWindows.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxPlace.h"

uint32_t CMember::RequestMove(const ZxLocator& locator)
{
    Neighbours().notices.SetStatusState(0);
    ZxGroup* room = RoomContainer();
    // Outside a place there is no room, and the request goes out with id 0.
    return requestMove(room ? room->id() : 0, locator, kOwnRequestTag);
}

uint32_t CMember::RequestMoveToList()
{
    Neighbours().notices.SetStatusState(0);
    ZxPlace* where = place();
    // Sends the member to the place's second container, keeping its present locator.
    return requestMove(where ? where->list1()->id() : 0, locator(), kOwnRequestTag);
}

uint32_t CMember::RequestReposition()
{
    // The window knows where the avatar stands now, so its locator is sent; without a window, or
    // outside the room, the member goes to the list instead.
    if (IsInRoom() && userData())
        return RequestMove(Neighbours().windows.CurrentLocator(userData()));
    return RequestMoveToList();
}

uint32_t CMember::RequestJoinGroup(ZxGroup& group)
{
    Neighbours().notices.SetStatusState(0);
    return requestMove(group.id(), ZxLocator::ofNumber(0), kOwnRequestTag);
}

uint32_t CMember::RequestJoinGame(ZxGroup& table, uint16_t seat)
{
    // The game has to be created before the seat is requested; on refusal nothing is sent and the
    // status stays as it was.
    if (!table.info()->findAttribute(1) || !Neighbours().place.CreateGame(table))
        return 0;
    Neighbours().notices.SetStatusState(0);
    return requestMove(table.id(), ZxLocator::ofNumber(seat), kOwnRequestTag);
}

ZxLocator CMember::GetDefaultPosition()
{
    if (uintptr_t window = userData())
        Neighbours().windows.SetSavedPositionPending(window, false);
    return ZxLocator::ofPair(Neighbours().place.MyselfX(), Neighbours().place.MyselfY());
}

uint32_t CMember::RequestOneOnOne()
{
    ZxMember* self = localMember();
    if (!self)
        return 1;
    ZxGroupInfo info;
    // The other person comes first: called on Ann by Bob, the name is "Ann, Bob".
    info.setName(Neighbours().place.GetMemberName(*this) + ", " + Neighbours().place.GetMemberName(*self));
    info.setSeatCount(2);
    info.setDissolveWhenEmpty(true);
    info.setDissolveWithOneLeft(true);
    info.setDissolveWhenOwnerLeaves(true);
    // The local member founds the group and this member is passed as the partner.
    return self->createGroupWith(info, kZxPairGroup, this, kOwnRequestTag);
}
