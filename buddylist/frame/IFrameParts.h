#pragma once
// The parts of kesto's main frame that stand beside the buddy manager and the service link: the
// panel, the displays of the connection state, the messenger with the ad manager and the
// conference client, and the frame's own dialogs. The frame reaches each through one of these.

#include "buddylist/core/IBuddyPanel.h"

#include <cstdint>
#include <string>

class CBuddyManager;
class CMainFrame;
class CSettings;
namespace win {
class CWnd;
}

// What the frame's commands need to know of the panel's list.
struct PanelCommandState
{
    // The panel's window exists; without it nothing below is set.
    bool exists = false;
    enum class Item
    {
        None,
        Person,
        Group
    };
    Item current = Item::None;
    bool currentOnline = false;
    // The current item's member name (a group's is its display name).
    std::string currentMember;
    // More rows marked than the current one.
    bool othersMarked = false;
    bool canMessage = false;
};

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

    // The frame's list commands, carried out by the panel.
    virtual PanelCommandState CommandState() const { return {}; }
    enum class ListCommand
    {
        Add,
        Remove,
        Rename,
        SendMessage,
        SelectionUp,
        SelectionDown
    };
    virtual void RunListCommand(ListCommand /*command*/) {}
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
    // The messenger keeps its windows above others, or not, as the frame does.
    virtual void SetMessagesOnTop(bool onTop) = 0;
    // The member is active again: the messages kept while away or hidden are shown.
    virtual void ShowHeldMessages() = 0;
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
    // The About box, dialog 101.
    virtual void ShowAbout() = 0;
    // The Preferences sheet over the settings; true when OK wrote them.
    virtual bool EditPreferences(CSettings& settings) = 0;
    // Who Can See Me, modeless and owned by the frame: opened, or the open one brought forward.
    virtual void ShowWhoCanSeeMe(CBuddyManager& manager, win::CWnd* owner) = 0;
};
