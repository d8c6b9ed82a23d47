#pragma once
// The program's stand-ins for the frame's parts not built yet: each call traces what is missing
// (NotBuiltYet); the panel also traces every presence change it is told, so a run shows who came
// online. The list-file dialogs not built yet answer Cancel.

#include "buddylist/dialogs/KestoFrameDialogs.h"
#include "buddylist/frame/IFrameParts.h"

class ProgramStandIns : public IFramePanel,
                        public IFrameDisplays,
                        public IFramePeers,
                        public KestoFrameDialogs
{
public:
    // ---- the panel
    void AddNodeItem(CBuddyNode& node) override;
    void ShowPresence(const std::string& memberName, bool online, const std::string& displayName) override;
    void SetServerText(const std::string& text) override;
    void ShowOnlineOnly(bool onlineOnly) override;
    void RefreshState() override;
    void AddPersonOrGroup(const std::string& name) override;
    // ---- the displays
    void SetStripState(int state) override;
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
    // ---- the list-file dialogs, which come with the list editing
    ImportChoice AskImportList() override;
    bool AskListFileName(bool open, std::string& path) override;
};
