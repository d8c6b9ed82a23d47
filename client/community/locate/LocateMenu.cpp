/*
 * Fits a loaded menu to a member known from a search, for whom no avatar window need exist. Items
 * are greyed, enabled and checked first, then some are removed and the staff's are appended.
 */
#include "client/community/locate/LocateMenu.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxStringIds.h"

namespace {

// The staff types that may also eject from the community.
constexpr uint32_t kCommunityStaffType = 0x110, kStageStaffType = 0x112;

// What needs the member's avatar window, the own tour or a row of the own place.
constexpr win::UINT kGreyed[] = {kCmdMemberAlert, kCmdRetrievePicture, kCmdEnterChatRoom, kCmdGuideTour,
                                 kCmdMemberSendFile};
constexpr win::UINT kRemoved[] = {kCmdMemberEjectFromGroup, kCmdMemberEjectFromRoom};

} // namespace

void PrepareLocateMenu(win::CMenu& popup, const LocateMenuFacts& facts)
{
    for (win::UINT id : kGreyed)
        GreyItem(popup, id, true);
    // False enables the item, whatever state the menu resource gave it.
    GreyItem(popup, kCmdStartGame, false);
    GreyItem(popup, kCmdMemberCall, false);
    CheckItem(popup, kCmdMemberIgnore, facts.ignored);
    for (win::UINT id : kRemoved)
        RemoveItem(popup, id);
    // The separator belongs to the staff's items and is added only with them, so other menus do
    // not end in a bare line.
    if (isPrivilegedMemberType(facts.ownType) && !facts.own) {
        AppendSeparator(popup);
        AppendItem(popup, kCmdMemberWarn, ResourceText(kStrWarn));
        AppendItem(popup, kCmdMemberGag, ResourceText(kStrGag));
        AppendItem(popup, kCmdMemberBanAvatar, ResourceText(kStrBanAvatar));
        // The comparison uses the base type, not the whole type word; other privileged types get
        // the first three items only.
        const uint32_t ownBase = baseMemberType(facts.ownType);
        if (ownBase == kCommunityStaffType || ownBase == kStageStaffType)
            AppendItem(popup, kCmdMemberEjectFromCommunity, ResourceText(kStrEjectFromCommunity));
    }
    // The item was greyed above, so it is shown greyed where files are sent and is gone elsewhere.
    if (!facts.sendingFiles)
        RemoveItem(popup, kCmdMemberSendFile);
}
