#pragma once
// What the frame and the panel ask of the program's other parts, passed on to them while they
// exist: the messenger, the conferences, the member information and the drop targets.

#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "buddylist/dialogs/KestoPanelDialogs.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/panel/IPanelNeighbours.h"

class CMessenger;
class FrameConferences;
class ProgramMemberInfo;
class ProgramConferences;

class ProgramFrameParts : public IFrameDisplays,
                        public IFramePeers,
                        public IPanelNeighbours,
                        public KestoFrameDialogs
{
public:
    // ---- the displays
    void SetStatusBarText(const std::string& text) override;
    void SetWaitCursor(bool wait) override;
    // ---- the messenger and conferences
    void SetSignedOn(bool signedOn) override;
    void ConferencesDown() override;
    void ConferencesUp() override;
    void SendIM(uint32_t number, const std::string& displayName, const std::string& memberName) override;
    void CloseWindows() override;
    void SetMessagesOnTop(bool onTop) override;
    void ShowHeldMessages() override;
    // ---- the panel's neighbours: drop targets, alerts and the frame's member commands
    bool HitTestDropTarget(int screenX, int screenY) override;
    bool DropPerson(CBuddyNode& person) override;
    void Alert(const std::string& soundFile, int blinks) override;
    void RunMemberCommand(MemberCommand command, const std::string& memberName) override;
    // The member information the information command opens, while the frame exists.
    void SetMemberInfo(ProgramMemberInfo* memberInfo) { m_memberInfo = memberInfo; }
    // The frame's conferences take the drops and the Conference command while the frame exists.
    void SetFrameConferences(FrameConferences* conferences) { m_frameConferences = conferences; }
    // The messenger the frame's calls reach while it exists (null: none).
    void SetMessenger(CMessenger* messenger) { m_messenger = messenger; }
    // The conference client, while the frame has one (null: none).
    void SetConferences(ProgramConferences* conferences) { m_conferences = conferences; }

private:
    CMessenger* m_messenger = nullptr;
    ProgramMemberInfo* m_memberInfo = nullptr;
    FrameConferences* m_frameConferences = nullptr;
    ProgramConferences* m_conferences = nullptr;
    // The last hit test found Who Can See Me under the point.
    bool m_dropOnWhoCanSeeMe = false;
};

// The panel's dialogs as the program opens them; the trace records each Add sheet's prefilled
// member, so a run shows what other programs handed over.
class ProgramPanelDialogs : public KestoPanelDialogs
{
public:
    bool AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                AddResult& result) override;
};
