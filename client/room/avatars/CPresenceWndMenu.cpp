// Another member's context menu and its commands: identity, instant message, alert, call, ignore,
// the picture, putting the member out of the own tour or game, files, the buddy list; for the
// staff the warning and sanctions, ejecting from the room or the stage, and stage invitations.
// The staff's items only send their requests: the server decides.

#include "client/core/commands/CommandIds.h"
#include "client/core/services/IModalState.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/LocalStanding.h"
#include "client/room/avatars/MemberModeration.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "client/room/avatars/ModerationDialogs.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/PictureRequest.h"
#include "client/room/roomapp/IRoomApp.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/framework/CMenu.h"
#include "resources/ZxStringIds.h"

#include <optional>
#include <string>

namespace {

// These three go to ResourceText in PrepareMenu: 437 or 454 names the eject item, 452 the stage
// item of a member who already stands on the stage.
constexpr win::UINT kEjectFromRoomText = 437;
constexpr win::UINT kUninviteText = 452;
constexpr win::UINT kEjectFromStageText = 454;

// The staff type that may also eject from the community, beside the senior stage staff.
constexpr uint32_t kCommunityStaffType = 0x110;

// The stage invitation's block: type 4, subtype 3.
constexpr uint8_t kAuditoriumBlock = 4;
constexpr uint8_t kStageInvitation = 3;
// The first number of the stage requests.
constexpr uint16_t kStageRequest = 1;

// The items a member on an auditorium's stage does not get.
constexpr win::UINT kNotOnStage[] = {kCmdMemberSendIm,         kCmdMemberAlert, kCmdMemberIgnore,
                                     kCmdMemberEjectFromGroup, kCmdMemberCall,  kCmdMemberSendFile};

} // namespace

// Edits the ready menu in four steps: the items that depend on whether the member is on a stage,
// the staff's additions, the stage invitation, and last the edition's veto on sending files. Items
// are appended in the order they show.
void CPresenceWnd::PrepareMenu(win::CMenu* menu, int, int)
{
    // This describes the local user, not the member whose window was clicked; the member's own
    // situation is worked out separately below.
    const LocalStanding me = LocalStandingOf(element, occupants);
    ZxMember& member = Member();
    IAvatarCommandSite& site = sites.commands;
    const bool ignored = sites.avatars.IsIgnored(member);
    GreyItem(*menu, kCmdRetrievePicture, !PictureAwaitsFetch(element));

    // Standing in the room itself counts here, so in an auditorium a member for whom this is false
    // is treated as off the stage and keeps the ordinary items.
    const bool memberInRoom = IsInRoomOf(member, me.place);
    const bool onStage = me.auditorium && memberInRoom;
    const bool inRow = member.parent() && member.parent()->type() == kZxRowGroup;
    if (onStage) {
        for (win::UINT id : kNotOnStage)
            RemoveItem(*menu, id);
        AppendItem(*menu, kCmdMemberParticipate, ResourceText(kStrParticipate), !site.IsEventQuestionOpen());
    } else {
        // An alert needs a place with a nonzero id and the member in its room; a place with id 0
        // greys the item.
        GreyItem(*menu, kCmdMemberAlert, !(me.place && me.place->id() != 0 && memberInRoom));
        CheckItem(*menu, kCmdMemberIgnore, ignored);
        if (me.leads && me.InGame())
            SetItemText(*menu, kCmdMemberEjectFromGroup, "Eject from My Game");
        // Leading a group is not enough: the member must belong to that same group. A tour leader
        // who clicks a member of another tour gets the item greyed.
        GreyItem(*menu, kCmdMemberEjectFromGroup, !(me.LeadsTourOrGame() && member.parent() == me.group));
        GreyItem(*menu, kCmdMemberCall, false);
        if (!sites.actions.SendingFilesEnabled())
            RemoveItem(*menu, kCmdMemberSendFile);
        else
            GreyItem(*menu, kCmdMemberSendFile, ignored || sites.actions.IsSendFileOpen());
    }

    if (me.privileged) {
        AppendSeparator(*menu);
        AppendItem(*menu, kCmdMemberWarn, "Warn");
        AppendItem(*menu, kCmdMemberGag, "Gag", !member.flags().canWhisper());
        AppendItem(*menu, kCmdMemberBanAvatar, "Ban Avatar", !member.flags().canShowPicture());
        if (memberInRoom)
            AppendItem(*menu, kCmdMemberEjectFromRoom,
                       ResourceText(me.StageStaff() ? kEjectFromStageText : kEjectFromRoomText), inRow);
        // Being privileged does not suffice for this item; the local user's base type must be one
        // of these two.
        if (me.baseType == kCommunityStaffType || me.baseType == kStageStaffMemberType)
            AppendItem(*menu, kCmdMemberEjectFromCommunity, "Eject from Community");
    }
    // This stands outside the privileged block, so it depends on the stage staff role alone. One
    // command id serves both directions: only the text tells inviting from uninviting, and
    // OnCommand works out the direction again.
    if (me.StageStaff() && !IsAuditoriumStaff(member.type()))
        AppendItem(*menu, kCmdMemberInviteToStage, ResourceText(onStage ? kUninviteText : kStrInviteToStage));

    // Comes last so that it overrides the choice made above. On a stage the item has already been
    // removed, so RemoveItem can be given an id that the menu no longer holds.
    if (app.Edition().GetSendFile() == 0)
        RemoveItem(*menu, kCmdMemberSendFile);
}

void CPresenceWnd::ShowIdentity()
{
    IAvatarCommandSite& site = sites.commands;
    if (!site.RaiseIdentityWindow(element.id()))
        site.OpenIdentityWindow(Member(), sites.avatars.IsIgnored(Member()));
}

void CPresenceWnd::Moderate(win::UINT command)
{
    ZxMember& member = Member();
    // The id and the key are copied before the dialog opens, because the member reference may no
    // longer be valid when it closes.
    const uint32_t memberId = member.id();
    const ZxMemberKey key(member, false);
    // The dialogs are modal: the member may leave, and its window go, while one is open.
    const win::HWND handle = m_hWnd;
    const std::optional<ModerationAnswer> answer = AskModeration(sites.commands, command, key);
    // The order of the tests matters: IsWindow needs only the local handle, and destroyPending, a
    // field of this object, is read only if the window still exists.
    if (!answer || !win::IsWindow(handle) || destroyPending)
        return;
    // In a place of another class the cast gives null and the confirmed action is dropped
    // silently.
    auto* place = dynamic_cast<ZxClnPlc*>(element.place());
    if (place)
        MemberModeration(*place).Moderate(answer->action, memberId, key, answer->duration, answer->text);
}

// Reads the member's state afresh when the command arrives, since it may have changed after
// PrepareMenu set up the items. Handled commands end in TRUE, even when a case finds nothing to
// do.
win::BOOL CPresenceWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (destroyPending)
        return TRUE;
    ZxMember& member = Member();
    IAvatarCommandSite& site = sites.commands;
    const std::string name = sites.avatars.GetElementName(member);
    const LocalStanding me = LocalStandingOf(element, occupants);
    // Null when the local user's place is missing or of another class; the cases that use it test
    // it first.
    auto* place = dynamic_cast<ZxClnPlc*>(me.place);
    const win::UINT id = win::LOWORD(wParam);
    switch (id) {
    case kCmdRetrievePicture:
        RetrievePicture(element);
        break;
    case kCmdMemberAlert:
        member.alert();
        break;
    case kCmdMemberIdentity:
        ShowIdentity();
        break;
    case kCmdMemberSendIm:
        site.ShowImWindow(member.id(), name);
        break;
    case kCmdMemberAddToBuddyList:
        if (&member != me.myself)
            site.AddToBuddyList(member.name());
        break;
    case kCmdMemberIgnore: {
        // The new state is worked out once, before IgnoreMember can change what IsIgnored returns,
        // so the identity window gets the same value. The upload happens only when ignoring is
        // switched on.
        const bool ignore = !sites.avatars.IsIgnored(member);
        site.IgnoreMember(member.id(), ignore, member.name());
        site.SetIdentityIgnored(member.id(), ignore);
        if (ignore)
            site.UploadIgnoreList(member.name());
        break;
    }
    case kCmdMemberParticipate:
        app.OnParticipate();
        break;
    case kCmdMemberSendFile:
        // The menu command has no file to name, unlike a drop on the window, which passes the
        // dropped file's name.
        sites.actions.SendFileTo("", member.id(), member.name());
        break;
    case kCmdMemberCall: {
        // When this returns true the command ends here and no second call is started.
        if (site.FocusVoiceCall())
            break;
        const win::HWND handle = m_hWnd;
        const uint32_t memberId = member.id();
        if (site.CallWarningEnabled()) {
            // Taken before the dialog: the member may leave meanwhile and this window go with it.
            IModalState& modal = sites.modal;
            modal.SetModalState(1);
            const bool go = site.RunMakeCall(name);
            // Reset before the answer is examined, so that a refusal or a vanished window does not
            // leave the modal state set.
            modal.SetModalState(0);
            if (!go || !win::IsWindow(handle) || destroyPending)
                break;
        }
        // Uses only the copied id and name and the site reference, not the member, which may have
        // gone during the dialog. With the warning disabled the call starts at once.
        site.StartVoiceCall(memberId, name);
        break;
    }
    case kCmdMemberEjectFromGroup:
        // The member is put out of the group by being given a position; without a locator nothing
        // is sent.
        if (const std::optional<ZxLocator> at = GetLocator())
            member.setPosition(*at);
        break;
    case kCmdMemberEjectFromRoom:
        // The return request is sent whoever asks; stage staff also send the stage request, which
        // needs the place object.
        member.requestReturn();
        if (place && me.StageStaff())
            place->placeOp29(kStageRequest, me.room->id(), ZxMemberKey(member, false));
        break;
    case kCmdMemberInviteToStage:
        if (!place)
            break;
        // The same condition that gave the menu its text is tested again, because the member may
        // have entered or left the stage since. On the stage the member is uninvited with
        // placeOp29; otherwise placeOp28 is sent, followed by a whispered block of type 4, subtype
        // 3, that tells the member.
        if (me.auditorium && IsInRoomOf(member, me.place) && !IsAuditoriumStaff(member.type())) {
            place->placeOp29(kStageRequest, me.room->id(), ZxMemberKey(member, false));
        } else {
            place->placeOp28(kStageRequest, me.room->id(), ZxMemberKey(member, false));
            place->whisper(member.id(), place->name(),
                           CMsgBlock(kAuditoriumBlock, kStageInvitation, 0, nullptr));
        }
        break;
    case kCmdMemberWarn:
    case kCmdMemberEjectFromCommunity:
    case kCmdMemberGag:
    case kCmdMemberBanAvatar:
        // The four commands share one path; the id tells AskModeration which action is meant.
        Moderate(id);
        break;
    default:
        // CWnd is named directly, so an OnCommand in CMemberWnd would be passed over.
        return win::CWnd::OnCommand(wParam, lParam);
    }
    return TRUE;
}

void CPresenceWnd::OnLButtonDblClk(win::UINT, win::CPoint)
{
    if (!destroyPending)
        ShowIdentity();
}
