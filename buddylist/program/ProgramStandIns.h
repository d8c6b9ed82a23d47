#pragma once
// The program's stand-ins for the frame's parts not built yet: each call traces what is missing
// (NotBuiltYet); the panel's neighbours also trace what they were handed, so a run shows it.

#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "buddylist/dialogs/KestoPanelDialogs.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/panel/IPanelNeighbours.h"

class ProgramConferences;

class ProgramStandIns : public IFrameDisplays,
                        public IFramePeers,
                        public IPanelNeighbours,
                        public KestoFrameDialogs
{
public:
    // ---- the displays
    void SetTrayIcon(uint32_t icon, const std::string& tip) override;
    void SetStatusBarText(const std::string& text) override;
    void SetWaitCursor(bool wait) override;
    // ---- the messenger, ad banners and conferences
    void SetSignedOn(bool signedOn) override;
    void ConferencesDown() override;
    void ConferencesUp() override;
    void SendIM(uint32_t number, const std::string& displayName, const std::string& memberName) override;
    void CloseWindows() override;
    void OpenRegistrationPage() override;
    // ---- the panel's neighbours: drop targets, alerts and the frame's member commands
    bool HitTestDropTarget(int screenX, int screenY) override;
    bool DropPerson(CBuddyNode& person) override;
    void Alert(const std::string& soundFile, int blinks) override;
    void RunMemberCommand(MemberCommand command, const std::string& memberName) override;
    // ---- the tray icon's blink, asked for by alerts
    void StartBlink(int count);
    // The conference client, while the frame has one (null: none).
    void SetConferences(ProgramConferences* conferences) { m_conferences = conferences; }

private:
    ProgramConferences* m_conferences = nullptr;
};

// The panel's dialogs as the program opens them; the trace records each Add sheet's prefilled
// member, so a run shows what other programs handed over.
class ProgramPanelDialogs : public KestoPanelDialogs
{
public:
    bool AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                AddResult& result) override;
};
