#pragma once
// What the avatar windows' menus and commands need of the application and of the dialogs and
// windows around the room: the application's own commands, the settings the menus read, the
// ignore list, the identity viewers and instant-message windows, the staff's Warning and
// Duration dialogs, the game details dialog and voice calls (the game registry, the face files
// and the file transfer are the action site's, IAvatarActionSite). The
// client core serves it; the avatar windows are made with it.

#include <cstdint>
#include <string>

struct CGameDetails;
class ZxMember;

class IAvatarCommandSite
{
public:
    virtual ~IAvatarCommandSite() = default;

    // ---- the application's commands (CRarozedApp) ----
    // Enter or leave the room.
    virtual void OnEnterChatRoom() = 0;
    // Guide, end or leave a tour, or leave an auditorium row.
    virtual void JoinGroup() = 0;
    // Start, end or leave a game.
    virtual void StartGame() = 0;
    // Edit the own identity.
    virtual void OnIdentity() = 0;
    virtual void AddToBuddyList(const std::string& name) = 0;
    virtual void UploadIgnoreList(const std::string& name) = 0;
    // 1 while a modal dialog runs, 0 after.

    // ---- settings and the live event ----
    // "IPWarningEnabled" of section "VoiceCall": confirm a call before it starts.
    virtual bool CallWarningEnabled() = 0;
    // The live event's question is open (it offers at least one option).
    virtual bool IsEventQuestionOpen() = 0;

    // ---- the ignore list, identity viewers and instant messages ----
    // Changes the ignore list (IgnoreMember).
    virtual void IgnoreMember(uint32_t memberId, bool ignore, const std::string& name) = 0;
    // Brings the member's registered identity window to the top; false when there is none.
    virtual bool RaiseIdentityWindow(uint32_t memberId) = 0;
    // Makes the member's modeless identity window with its ignored state and registers it.
    virtual void OpenIdentityWindow(ZxMember& member, bool ignored) = 0;
    // The member's open identity window, if any, shows the new ignored state.
    virtual void SetIdentityIgnored(uint32_t memberId, bool ignored) = 0;
    virtual void ShowImWindow(uint32_t memberId, const std::string& name) = 0;

    // ---- modal dialogs: true on OK ----
    // The Warning dialog; text comes in as the first text and holds the member's text on OK.
    virtual bool RunWarningDialog(std::string& text) = 0;
    // The Duration dialog of kind 0 (eject), 1 (gag) or 2 (ban), offering only "forever" when
    // foreverOnly; on OK its number and comment.
    virtual bool RunDurationDialog(int kind, bool foreverOnly, uint32_t& duration, std::string& comment) = 0;
    // The game details dialog; in editable mode OK leaves the edited comment in details.
    virtual bool RunGameDetails(CGameDetails& details, bool editable) = 0;

    // ---- voice calls ----
    // The current voice call window gets the focus; false when there is none.
    virtual bool FocusVoiceCall() = 0;
    // The "Make A Call" confirmation for the member.
    virtual bool RunMakeCall(const std::string& name) = 0;
    // Makes an outgoing voice call window the current one, centred and shown.
    virtual void StartVoiceCall(uint32_t memberId, const std::string& name) = 0;
};
