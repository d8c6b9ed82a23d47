#pragma once
// The member menu's commands on a person of the people list: identity, instant message, ignore,
// call, the staff's warning and sanctions, the stage invitation and the permission to speak to
// the stage, the buddy list. They call what the avatar windows' menus call, so the menus agree.
//
//     PeopleMemberCommands commands(list, listSite, ignored, pageSite, commandSite, modal);
//     commands.Run(kCmdMemberWarn, node);

#include "platform/base/WinTypes.h"
#include "resources/ZxStringIds.h"

class CPeopleList;
class CPeopleNode;
class IAvatarCommandSite;
class IIgnoredMembers;
class IModalState;
class IPeopleListSite;
class IPeoplePageSite;

class PeopleMemberCommands
{
public:
    // The string said to the room when the stage staff lets a person speak.
    static constexpr int kStringAbleToSpeak = kStrAbleToSpeak;

    PeopleMemberCommands(CPeopleList& list, IPeopleListSite& listSite, const IIgnoredMembers& ignored,
                         IPeoplePageSite& pageSite, IAvatarCommandSite& commandSite, IModalState& modal);

    // Runs the command on the person; false when it is not a member command.
    bool Run(win::UINT command, const CPeopleNode& person);

private:
    void Moderate(win::UINT command, const CPeopleNode& person);
    void Call(const CPeopleNode& person);
    void SpeakLoud(const CPeopleNode& person);

    CPeopleList& m_list;
    IPeopleListSite& m_listSite;
    const IIgnoredMembers& m_ignored;
    IPeoplePageSite& m_pageSite;
    IAvatarCommandSite& m_commandSite;
    IModalState& m_modal;
};
