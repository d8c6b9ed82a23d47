#pragma once
// What the avatar windows' menus and commands ask of the program: the application object's own
// commands and settings where they exist, the staff's Warning and Duration dialogs, and the
// program's member windows (identity viewers, ignore list, instant messages) and its voice calls.

#include "client/room/avatars/IAvatarCommandSite.h"

#include <cstdint>
#include <string>

class CRarozedApp;
class PeerSessions;
class ProgramMemberWindows;

class ProgramAvatarCommandSite : public IAvatarCommandSite
{
public:
    // Each outlives this object. Without member windows (null) the member-window commands do
    // nothing and no viewer is open; without calls Call does nothing.
    ProgramAvatarCommandSite(CRarozedApp& app, ProgramMemberWindows* members, PeerSessions* calls)
        : m_app(app), m_members(members), m_calls(calls)
    {
    }

    // ---- the application's commands ----
    void OnEnterChatRoom() override;
    void JoinGroup() override;
    void StartGame() override;
    void OnIdentity() override;
    void AddToBuddyList(const std::string& name) override;
    void UploadIgnoreList(const std::string& name) override;

    // ---- settings and the live event ----
    bool CallWarningEnabled() override;
    bool IsEventQuestionOpen() override;

    // ---- the ignore list, identity viewers and instant messages ----
    void IgnoreMember(uint32_t memberId, bool ignore, const std::string& name) override;
    bool RaiseIdentityWindow(uint32_t memberId) override;
    void OpenIdentityWindow(ZxMember& member, bool ignored) override;
    void SetIdentityIgnored(uint32_t memberId, bool ignored) override;
    void ShowImWindow(uint32_t memberId, const std::string& name) override;

    // ---- modal dialogs ----
    bool RunWarningDialog(std::string& text) override;
    bool RunDurationDialog(int kind, bool foreverOnly, uint32_t& duration, std::string& comment) override;
    bool RunGameDetails(CGameDetails& details, bool editable) override;

    // ---- voice calls ----
    bool FocusVoiceCall() override;
    bool RunMakeCall(const std::string& name) override;
    void StartVoiceCall(uint32_t memberId, const std::string& name) override;

private:
    CRarozedApp& m_app;
    ProgramMemberWindows* m_members;
    PeerSessions* m_calls;
};
