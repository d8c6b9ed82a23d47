#include "client/room/groups/CTourGroup.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/files/AvatarMetrics.h"
#include "client/room/groups/GroupRefusal.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/groups/IGroupNotices.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxPlace.h"

namespace {

RefusalTarget TargetOf(const ZxElement* container)
{
    if (!container)
        return RefusalTarget::None;
    if (container->isList0())
        return RefusalTarget::RoomContainer;
    return IsGameTable(container) ? RefusalTarget::GameTable : RefusalTarget::OtherGroup;
}

} // namespace

void CTourGroup::moveRefused(uint32_t code, ZxElement* container, uint16_t /*tag*/)
{
    Neighbours().notices.SetStatusState(1);
    bool stage = container && container->isList0() && IsAuditoriumPlace(place());
    GroupRefusal refusal = RefusalFor(code, IsGame(), TargetOf(container), stage);
    switch (refusal.action) {
    case GroupRefusal::Action::Nothing:
        break;
    case GroupRefusal::Action::RoomFull:
        Neighbours().chat.PostRoomFull();
        break;
    case GroupRefusal::Action::Box:
        Neighbours().chat.PostBox(refusal.prefix, refusal.message);
        break;
    }
}

int CTourGroup::CreateWindow()
{
    // The leader's own tour arrives with the picture it asked for still as bytes (anyone else's
    // comes with its details, decoded then): the window shows it decoded, as the others see it.
    DecodedPicture();
    // A pair tour shows its one guest; any larger one five.
    if (seatCount() == 2)
        return MakeWindow(GroupWindowKind::Tour, {2 * kTourCellWidth + 2, 40}, 1);
    return MakeWindow(GroupWindowKind::Tour, {6 * kTourCellWidth + 2, 64}, 5);
}

uint32_t CTourGroup::RequestMove(const ZxLocator& point)
{
    ZxPlace* root = place();
    if (!root)
        return kZxNotEntered;
    Neighbours().notices.SetStatusState(0);
    return requestMove(root->list0()->id(), point, kMoveTag);
}

uint32_t CTourGroup::RequestMoveToList()
{
    ZxPlace* root = place();
    if (!root)
        return kZxNotEntered;
    Neighbours().notices.SetStatusState(0);
    return requestMove(root->list1()->id(), locator(), kMoveTag);
}
