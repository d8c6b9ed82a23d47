#include "client/community/people/PeopleMemberMenu.h"

#include "client/core/commands/CommandIds.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxStringIds.h"

namespace {

// The staff type that may also eject from the community, beside the senior stage staff.
constexpr uint32_t kCommunityStaffType = 0x110;

// Items that need an avatar window in the room or a tour of the local member.
constexpr win::UINT kNoWindowItems[] = {kCmdMemberAlert, kCmdRetrievePicture, kCmdMemberEjectFromGroup};

} // namespace

void PrepareMemberMenu(win::CMenu& popup, const MemberMenuFacts& facts)
{
    for (win::UINT id : kNoWindowItems)
        GreyItem(popup, id, true);
    CheckItem(popup, kCmdMemberIgnore, facts.ignored);
    GreyItem(popup, kCmdMemberCall, false);
    // Files go only to an avatar window: the item is never selectable here.
    if (facts.sendingFiles)
        GreyItem(popup, kCmdMemberSendFile, true);
    else
        RemoveItem(popup, kCmdMemberSendFile);

    const uint32_t ownBase = baseMemberType(facts.ownType);
    if (isPrivilegedMemberType(facts.ownType)) {
        AppendSeparator(popup);
        AppendItem(popup, kCmdMemberWarn, ResourceText(kStrWarn));
        AppendItem(popup, kCmdMemberGag, ResourceText(kStrGag));
        AppendItem(popup, kCmdMemberBanAvatar, ResourceText(kStrBanAvatar));
        if (ownBase == kCommunityStaffType || ownBase == kStageStaffMemberType)
            AppendItem(popup, kCmdMemberEjectFromCommunity, ResourceText(kStrEjectFromCommunity));
    }
    if (IsAuditoriumStaff(facts.ownType) && facts.auditorium && !IsAuditoriumStaff(facts.personType)) {
        AppendItem(popup, kCmdMemberInviteToStage, ResourceText(kStrInviteToStage));
        if (facts.ownOnStage) {
            AppendItem(popup, kCmdMemberSpeakLoud, ResourceText(kStrSpeakLoud));
            CheckItem(popup, kCmdMemberSpeakLoud, facts.allowedToChat);
        }
    }
}
