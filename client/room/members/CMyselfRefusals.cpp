// The local member's refused requests, reported in posted boxes (the library is inside a call).

#include "client/room/members/CMyself.h"
#include "client/room/members/IMemberChat.h"
#include "client/room/members/IMemberGroups.h"
#include "client/room/members/IMemberAutomationNotices.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberPlace.h"
#include "client/room/members/MemberRefusals.h"
#include "lib/zx/place/ZxGroup.h"

namespace {

void report(const MemberNeighbours& n, const RefusalOutcome& out, bool moveError)
{
    if (out.roomFull)
        n.chat.PostRoomFull();
    if (out.openSeatMap)
        n.notices.OpenSeatMap();
    if (out.advise) {
        if (moveError)
            n.automation.NotifyMoveError(out.message);
        else
            n.automation.NotifyGroupError(out.message);
    }
    if (out.box)
        n.chat.PostBox(out.prefix, out.message);
    if (out.clearSeatMap)
        n.notices.ClearSeatMapSelection();
}

} // namespace

void CMyself::moveRefused(uint32_t code, ZxElement* container, uint16_t /*tag*/)
{
    auto& n = Neighbours();
    n.notices.SetStatusState(1);
    MoveTarget target = MoveTarget::None;
    if (container) {
        ZxGroup* group = container->asGroup();
        if (container == RoomContainer())
            target = MoveTarget::Room;
        else if (group && n.groups.IsRow(*group))
            target = MoveTarget::Row;
        else if (group && n.groups.IsGame(*group))
            target = MoveTarget::Game;
        else
            target = MoveTarget::Other;
    }
    report(n, MoveRefusal(code, target, n.place.IsAuditoriumPlace()), true);
}

void CMyself::groupRequestFailed(uint16_t code, uint32_t type, uint16_t /*tag*/)
{
    Neighbours().notices.SetStatusState(1);
    report(Neighbours(), GroupRefusal(code, type), false);
}

void CMyself::faceRefused(uint32_t code)
{
    Neighbours().chat.PostBox(
        "", code == 8 ? "Your avatar has been blocked. You can not change it now." : "Internal error");
}
