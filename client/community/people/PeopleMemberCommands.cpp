/*
 * Carries out the member menu's commands on a person known by a node, not by an avatar. Run picks
 * the action and reports whether it knew the command; the longer ones go on to Moderate, Call and
 * SpeakLoud. Most work is passed to the command site, while stage and speaking commands go through
 * the place. Actions that open a dialog first copy what they need from the person.
 */
#include "client/community/people/PeopleMemberCommands.h"

#include "client/community/people/CPeopleList.h"
#include "client/community/people/IPeoplePageSite.h"
#include "client/community/people/PeopleMemberMenu.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/services/IIgnoredMembers.h"
#include "client/core/services/IModalState.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/MemberModeration.h"
#include "client/room/avatars/ModerationDialogs.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberKey.h"

#include <optional>
#include <string>

namespace {

// The auditorium's whisper blocks: type 4 with the invitation (3), allowing (4) and withdrawing
// (5) the right to speak to the stage.
constexpr uint8_t kAuditoriumBlock = 4;
constexpr uint8_t kStageInvitation = 3;
constexpr uint8_t kSpeakAllowed = 4;
constexpr uint8_t kSpeakWithdrawn = 5;
// The first number of the stage requests.
constexpr uint16_t kStageRequest = 1;
// The place's own lines.

ZxMemberKey KeyOf(const CPeopleNode& person)
{
    return ZxMemberKey(person.name(), static_cast<uint8_t>(person.network()), false);
}

} // namespace

PeopleMemberCommands::PeopleMemberCommands(CPeopleList& list, IPeopleListSite& listSite,
                                           const IIgnoredMembers& ignored, IPeoplePageSite& pageSite,
                                           IAvatarCommandSite& commandSite, IModalState& modal)
    : m_list(list), m_listSite(listSite), m_ignored(ignored), m_pageSite(pageSite),
      m_commandSite(commandSite), m_modal(modal)
{
}

bool PeopleMemberCommands::Run(win::UINT command, const CPeopleNode& person)
{
    // The result is null when there is no place or it is of another class, so each use below tests
    // it.
    auto* place = dynamic_cast<ZxClnPlc*>(m_listSite.Place());
    switch (command) {
    case kCmdMemberIdentity:
        if (!m_commandSite.RaiseIdentityWindow(person.id()))
            m_pageSite.OpenDescribedIdentity(person, m_ignored.IsIgnored(person.id(), person.displayText));
        return true;
    case kCmdMemberSendIm:
        m_commandSite.ShowImWindow(person.id(), m_listSite.GetUserInfoName(person));
        return true;
    case kCmdMemberIgnore: {
        const bool ignore = !m_ignored.IsIgnored(person.id(), person.displayText);
        m_commandSite.IgnoreMember(person.id(), ignore, person.displayText);
        // The name is uploaded only when the person becomes ignored; lifting the ignore skips this
        // step.
        if (ignore)
            m_commandSite.UploadIgnoreList(person.name());
        m_commandSite.SetIdentityIgnored(person.id(), ignore);
        return true;
    }
    case kCmdMemberCall:
        Call(person);
        return true;
    case kCmdMemberWarn:
    case kCmdMemberEjectFromCommunity:
    case kCmdMemberGag:
    case kCmdMemberBanAvatar:
        Moderate(command, person);
        return true;
    case kCmdMemberInviteToStage:
        // Without a place or its list0 nothing is sent, yet the command still counts as handled.
        // Otherwise the place gets the request and the person gets the invitation.
        if (place && place->list0()) {
            place->placeOp28(kStageRequest, place->list0()->id(), KeyOf(person));
            place->whisper(person.id(), place->name(),
                           CMsgBlock(kAuditoriumBlock, kStageInvitation, 0, nullptr));
        }
        return true;
    case kCmdMemberSpeakLoud:
        SpeakLoud(person);
        return true;
    case kCmdMemberAddToBuddyList:
        // Only a person known to be the local member is left out; with no place to compare
        // against, the name is still added.
        if (!(place && place->myself() && place->myself()->id() == person.id()))
            m_commandSite.AddToBuddyList(person.name());
        return true;
    case kCmdIgnoreList:
        m_pageSite.RunAppCommand(kCmdIgnoreList);
        return true;
    default:
        // False makes the page keep its menu context and pass the command to its base class.
        return false;
    }
}

void PeopleMemberCommands::Moderate(win::UINT command, const CPeopleNode& person)
{
    // The dialogs are modal: the list may be refilled, and the person's node go, while one is open.
    const uint32_t id = person.id();
    const ZxMemberKey key = KeyOf(person);
    const std::optional<ModerationAnswer> answer = AskModeration(m_commandSite, command, key);
    if (!answer)
        return;
    // The place is fetched after the dialog has closed, because it may have changed meanwhile.
    if (auto* place = dynamic_cast<ZxClnPlc*>(m_listSite.Place()))
        MemberModeration(*place).Moderate(answer->action, id, key, answer->duration, answer->text);
}

void PeopleMemberCommands::Call(const CPeopleNode& person)
{
    // If a voice call could be brought to the front, no new one is started.
    if (m_commandSite.FocusVoiceCall())
        return;
    // Id and name are copied because the node may be gone once the call dialog returns.
    const uint32_t id = person.id();
    const std::string name = person.displayText;
    if (m_commandSite.CallWarningEnabled()) {
        m_modal.SetModalState(1);
        const bool go = m_commandSite.RunMakeCall(name);
        // The modal state is cleared before the answer is tested, so a refusal does not leave it
        // set.
        m_modal.SetModalState(0);
        if (!go)
            return;
    }
    m_commandSite.StartVoiceCall(id, name);
}

void PeopleMemberCommands::SpeakLoud(const CPeopleNode& person)
{
    auto* place = dynamic_cast<ZxClnPlc*>(m_listSite.Place());
    if (!place)
        return;
    // This is the state before the toggle. If it is false, the line is said to the place, block 4
    // is whispered and true is stored; the next run whispers block 5 and stores false, with no
    // line said.
    const bool allowed = m_list.IsAllowedToChat(person.id());
    if (!allowed)
        place->say(kZxChatLineKind, person.displayText + m_listSite.LoadString(kStringAbleToSpeak),
                   CMsgBlock());
    place->whisper(person.id(), "",
                   CMsgBlock(kAuditoriumBlock, allowed ? kSpeakWithdrawn : kSpeakAllowed, 0, nullptr));
    // The list keeps the new state, which the next run and the menu's allowedToChat fact read
    // back.
    m_list.SetAllowedToChat(person.id(), !allowed);
}
