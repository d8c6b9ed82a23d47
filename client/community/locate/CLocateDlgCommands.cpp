// The Locate dialog's commands on a found member: the context menu and what its items and the
// buttons do. They call what the avatar windows' menus and the people page call.

#include "client/community/locate/CLocateDlg.h"

#include "client/community/locate/ILocateSite.h"
#include "client/community/locate/LocateMenu.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/services/IIgnoredMembers.h"
#include "client/core/services/IModalState.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/MemberModeration.h"
#include "client/room/avatars/ModerationDialogs.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/framework/CMenu.h"

#include <optional>

namespace {

// The mark bit of the type word tells the local member from everybody else; the menu choice, the
// identity command and the buddy list command all depend on it.
bool IsOwn(const ZxMemberLocation& member)
{
    return (member.type() & kZxMarkBit) != 0;
}

} // namespace

void CLocateDlg::OpenContextMenu(const ZxMemberLocation& member, int x, int y)
{
    // The copy is made before the menu opens because the reference may point into a list row,
    // which is freed when its row goes. RunOnMenuMember acts on this copy, and the next right
    // click replaces it.
    m_menuMember = std::make_unique<ZxMemberLocation>(member);
    const bool own = IsOwn(member);
    win::CMenu menu;
    if (!menu.LoadMenu(own ? kLocateOwnMenu : kLocatePersonMenu))
        return;
    win::CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The facts are gathered once, before the menu is shown, so the check mark on Ignore tells the
    // state at the moment of opening.
    PrepareLocateMenu(*popup, {own, m_site.OwnType(), m_site.SendsFiles(),
                               m_ignored.IsIgnored(member.id(), member.name())});
    // The choice reaches this window as a command message, not as a result here, which is why the
    // member has to outlast this method in m_menuMember.
    popup->TrackPopupMenu(win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, x, y, this);
}

// Acts on the row selected when the command arrives; without a selection the member is null and
// the command is dropped.
void CLocateDlg::RunOnSelected(win::UINT command)
{
    if (const ZxMemberLocation* member = m_list.SelectedMember())
        Run(command, *member);
}

void CLocateDlg::RunOnMenuMember(win::UINT command)
{
    // The member stays the menu's even if a new answer refills the list meanwhile.
    if (m_menuMember) {
        // A second copy, on the stack, keeps the member alive through the whole command even if
        // m_menuMember is replaced before Run returns.
        const ZxMemberLocation member = *m_menuMember;
        Run(command, member);
    }
}

// Buttons and menu items have different ids but share the cases, so both ways lead to the same
// action. An id without a case does nothing.
void CLocateDlg::Run(win::UINT command, const ZxMemberLocation& member)
{
    IAvatarCommandSite& commands = m_site.Commands();
    switch (command) {
    case kViewIdentity:
    case kCmdMemberIdentity:
    case kCmdEditIdentity:
        ShowIdentity(member);
        break;
    case kSendIm:
    case kCmdMemberSendIm:
        commands.ShowImWindow(member.id(), m_site.GetUserInfoName2(member));
        break;
    case kCmdMemberCall:
        Call(member);
        break;
    case kCmdMemberIgnore:
        ToggleIgnore(member);
        break;
    case kCmdMemberAddToBuddyList:
        // The own member is left out here as well, whichever way the command came.
        if (!IsOwn(member))
            commands.AddToBuddyList(member.name());
        break;
    case kCmdMemberWarn:
    case kCmdMemberEjectFromCommunity:
    case kCmdMemberGag:
    case kCmdMemberBanAvatar:
        Moderate(command, member);
        break;
    default:
        break;
    }
}

// Takes the first that fits: the own identity for the own member, else a window already open for
// this id, else a new viewer. The new viewer is told at once whether the member is ignored.
void CLocateDlg::ShowIdentity(const ZxMemberLocation& member)
{
    IAvatarCommandSite& commands = m_site.Commands();
    if (IsOwn(member))
        commands.OnIdentity();
    else if (!commands.RaiseIdentityWindow(member.id()))
        m_site.OpenDescribedIdentity(member, m_ignored.IsIgnored(member.id(), member.name()));
}

// When FocusVoiceCall returns true the command ends there, with neither the question nor a new
// call.
void CLocateDlg::Call(const ZxMemberLocation& member)
{
    IAvatarCommandSite& commands = m_site.Commands();
    if (commands.FocusVoiceCall())
        return;
    if (commands.CallWarningEnabled()) {
        m_modal.SetModalState(1);
        const bool go = commands.RunMakeCall(member.name());
        // The modal state is taken back before the answer is looked at, so a declined call does
        // not leave it set.
        m_modal.SetModalState(0);
        if (!go)
            return;
    }
    commands.StartVoiceCall(member.id(), member.name());
}

void CLocateDlg::ToggleIgnore(const ZxMemberLocation& member)
{
    IAvatarCommandSite& commands = m_site.Commands();
    // The wanted state is the opposite of the present one and must be read before IgnoreMember
    // changes it. For an ignored member it is false: the ignoring is lifted and nothing is
    // uploaded.
    const bool ignore = !m_ignored.IsIgnored(member.id(), member.name());
    commands.IgnoreMember(member.id(), ignore, member.name());
    commands.SetIdentityIgnored(member.id(), ignore);
    if (ignore)
        commands.UploadIgnoreList(member.name());
}

void CLocateDlg::Moderate(win::UINT command, const ZxMemberLocation& member)
{
    const ZxMemberKey key(member.name(), static_cast<uint8_t>(member.network()), false);
    const std::optional<ModerationAnswer> answer = AskModeration(m_site.Commands(), command, key);
    // No answer means no request to the server.
    if (!answer)
        return;
    // The session is asked for only after the question has been answered; if there is none by
    // then, the answer is dropped.
    if (ZxClnPlc* place = m_site.Place())
        MemberModeration(*place).Moderate(answer->action, member.id(), key, answer->duration, answer->text);
}
