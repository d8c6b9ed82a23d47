#pragma once
// The main frame's buddy manager: the service's coming and going, its errors and the list-file
// messages go to the frame; messages to members open through the messenger; the away message
// and chosen list files are asked through the frame's dialogs.

#include "buddylist/core/CBuddyManager.h"

#include <cstdint>
#include <string>

class CMainFrame;
class IFrameDialogs;
class IFramePanel;
class IFramePeers;

class CFrameBuddyManager : public CBuddyManager
{
public:
    CFrameBuddyManager(CMainFrame& frame, IFramePanel& panel, IFramePeers& peers, IFrameDialogs& dialogs);

    void OnServiceError(uint16_t code) override;
    void OnServiceStateChanged() override;
    std::unique_ptr<CListFile> CreateListFile() override;

    // Away first returns to active; then the messenger opens the window (to the display name
    // when the member name is empty).
    void OpenMessage(uint32_t number, const std::string& displayName, const std::string& memberName);
    // A group or none: an empty message window; an online person: OpenMessage; an offline one:
    // string 573 in a box.
    void SendMessageTo(CBuddyNode* node);
    // Dialog 200 with the current away message; OK stores its text and option.
    void ShowAwayDialog();
    // A file the member chooses: dialog 202 first when the tree holds something (Merge imports,
    // and both it and Cancel answer -3), then the file read with messages.
    int LoadChosenListFile();
    // Writes the list to a file the member chooses (an empty list only as the current file would
    // be written); -3 without a file, -2 (with message 61420) when it cannot be written, -1
    // (with 61421) when it cannot be closed.
    int SaveChosenListFile();
    // Merges a chosen file into the tree and the lists, keeping the mode.
    int ImportList();

protected:
    void ShowListMessage(const std::string& text) override;

private:
    // Opens a chosen file for reading; -3 without one, -2 (with message 61420) when it fails.
    int OpenChosen(CListFile& file);
    // Closes it: false (with message 61421) when that fails.
    bool CloseChosen(CListFile& file);

    CMainFrame& m_frame;
    IFramePanel& m_panel;
    IFramePeers& m_peers;
    IFrameDialogs& m_dialogs;
};
