#pragma once
// The parts of kesto's main frame that stand beside the buddy manager and the service link: the
// panel, the displays of the connection state, the messenger with the ad manager and the
// conference client, and the frame's own dialogs. The frame reaches each through one of these.

#include "buddylist/core/IBuddyPanel.h"

#include <cstdint>
#include <string>

class CMainFrame;

// The buddy panel as the frame asks it beyond what the manager does.
class IFramePanel : public IBuddyPanel
{
public:
    // The panel's window, a child filling the frame's client area (none: nothing to make).
    virtual bool CreateInFrame(CMainFrame& /*frame*/) { return true; }
    virtual void ClosePanel() {}
    // The server's text of the member's start page (parameter 1023, else 1021).
    virtual void SetServerText(const std::string& text) = 0;
    virtual void ShowOnlineOnly(bool onlineOnly) = 0;
    // The service went up or down.
    virtual void RefreshState() = 0;
    // A member the chat client hands over to be added.
    virtual void AddPersonOrGroup(const std::string& name) = 0;
};

// What shows the connection state besides the frame's own status strip and tray icon: the
// status bar and the cursor over the frame.
class IFrameDisplays
{
public:
    virtual ~IFrameDisplays() = default;
    virtual void SetStatusBarText(const std::string& text) = 0;
    virtual void SetWaitCursor(bool wait) = 0;
};

// The messenger and the conference client, as the frame tells them the state.
class IFramePeers
{
public:
    virtual ~IFramePeers() = default;
    // The messenger.
    virtual void SetSignedOn(bool signedOn) = 0;
    // The conference client, when one is registered: down drops its open conferences, up asks
    // for the conference service's handle.
    virtual void ConferencesDown() = 0;
    virtual void ConferencesUp() = 0;
    // Opens a message window to the member (0 and empty texts: an empty window).
    virtual void SendIM(uint32_t number, const std::string& displayName, const std::string& memberName) = 0;
    // At exit: the message and conference windows close.
    virtual void CloseWindows() = 0;
};

// The frame's own modal dialogs.
class IFrameDialogs
{
public:
    virtual ~IFrameDialogs() = default;
    // Dialog 200: true with OK; message and showAgain are then the member's.
    virtual bool AskAwayMessage(std::string& message, int32_t& showAgain) = 0;
    // Dialog 432, modal: true when the member answered "Yes"; CloseStayOnline ends it unanswered.
    virtual bool AskStayOnline() = 0;
    virtual void CloseStayOnline() = 0;
    // Dialog 202 "Import List": Load, Merge or Cancel.
    enum class ImportChoice
    {
        Load,
        Merge,
        Cancel
    };
    virtual ImportChoice AskImportList() = 0;
    // Dialog 154 with the question; true with "&Yes". The dialog stores its check box itself.
    virtual bool AskSignOnSwitch(const std::string& question) = 0;
    // Dialog 153; true with OK. The dialog stores its check box itself.
    virtual bool ConfirmExit() = 0;
    // The file dialog of list files ("*.dat"); open: for opening, else for saving.
    virtual bool AskListFileName(bool open, std::string& path) = 0;
    // Dialog 152, after the frame minimized itself to the tray. The dialog stores its check box.
    virtual void ShowMinimizeNotice() = 0;
};
