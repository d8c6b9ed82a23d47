#pragma once
// The private road between members in the program: the ignore list with its file, the registry
// of the windows opened per member, the pending list of private texts and lookups, and the
// windows they open (the "Send Instant Message" windows, the identity viewers, the identity
// sheet, the ignore list's dialog), with the sites that reach the application, its place and the
// chat window. The program makes one; the place reaches it as its member windows, the commands
// as theirs, and the avatar menus through their site.

#include "client/app/memberwindows/ProgramIgnoreSite.h"
#include "client/app/memberwindows/ProgramImWindowSite.h"
#include "client/app/memberwindows/ProgramPendingListSite.h"
#include "client/community/im/CPendingList.h"
#include "client/community/im/IImTabSite.h"
#include "client/community/memberwindows/CIgnoreList.h"
#include "client/community/memberwindows/CMemberWindows.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/neighbours/IMemberWindowsUi.h"

#include <cstdint>
#include <string>

class CDib;
class CRarozedApp;
class IGestureSound;
class IMemberAutomationNotices;
class IRoomApp;
class ProgramChatWindow;
class ProgramTourSetupSite;
class TmblBuffer;
class ZxElementData;
class ZxMember;
struct RoomMemberIdentity;

class ProgramMemberWindows : public IImTabSite, public IMemberWindowsUi, public IMemberWindowCommands
{
public:
    // Each outlives this object. The identity sheet tells the automation clients through notices
    // and chooses pictures with Tour Setup's chooser; the instant-message sound plays on the
    // gesture players.
    ProgramMemberWindows(CRarozedApp& app, IRoomApp& roomApp, ProgramChatWindow& chat,
                         IMemberAutomationNotices& notices, ProgramTourSetupSite& tourSetup, IGestureSound& sound);
    ProgramMemberWindows(const ProgramMemberWindows&) = delete;
    ProgramMemberWindows& operator=(const ProgramMemberWindows&) = delete;

    CMemberWindows& Registry() { return m_registry; }
    CPendingList& Pending() { return m_pending; }
    CIgnoreList& IgnoreList() { return m_ignoreList; }

    // Start-up reads the ignore list's file; shutdown closes every window still registered.
    void Start();
    void CloseAll();
    // A server switch: the registry forgets every window without closing it.
    void ClearMemberWindows() override;

    // ---- the ignore list ----
    bool IsIgnored(uint32_t memberId, const std::string& name) override;
    void IgnoreMember(uint32_t memberId, bool ignored, const std::string& name);
    // The Ignore List dialog, modal over the chat window.
    void ShowIgnoreList() override;

    // ---- identity viewers ----
    bool HasIdentityWindow(uint32_t memberId) override;
    // The member's viewer to the top; false when none is registered.
    bool RaiseIdentityWindow(uint32_t memberId);
    // A new viewer of a member of the place, with its ignored state.
    void OpenIdentityWindow(ZxMember& member, bool ignored);
    // The viewer of a person the server described (no member of the place's tree): raised when
    // open, else made from the description.
    void OpenDescribedIdentity(const ZxElementData& person, bool ignored);
    void SetIdentityIgnored(uint32_t memberId, bool ignored);
    void GiveIdentityData(uint32_t memberId, const TmblBuffer& block) override;
    // False when the bytes do not decode (the viewer keeps its picture) or no viewer is open.
    bool SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes) override;
    // The member's picture changed: its open viewer paints again.
    void RefreshIdentityWindow(uint32_t memberId);

    // ---- instant messages ----
    void OpenImWindow(uint32_t memberId, const std::string& name) override;
    void OpenNewImWindow() override;

    // ---- the identity sheet "My Identity", modal over the chat window ----
    void RunIdentitySheet() override;

    // ---- IImTabSite: the conversation page's "Identity..." ----
    void ShowIdentity(const ImSenderRecord& partner) override;

private:
    void OpenViewer(const RoomMemberIdentity& member, bool ignored, const CDib* picture);

    CRarozedApp& m_app;
    IRoomApp& m_roomApp;
    ProgramChatWindow& m_chat;
    IMemberAutomationNotices& m_notices;
    ProgramTourSetupSite& m_tourSetup;
    CIgnoreList m_ignoreList;
    ProgramIgnoreSite m_ignoreSite;
    CMemberWindows m_registry;
    ProgramPendingListSite m_pendingSite;
    CPendingList m_pending;
    ProgramImWindowSite m_imSite;
};
