#pragma once
// The window that fills kesto's main frame (dialog 110): the image tab control with the buddy
// list on tab "Buddy List" and the browser on tab "VOzeda", and the Add, Send IM and Search
// picture buttons under them. It turns the member's commands on the list into calls on the
// buddy manager, keeps the list in step with the tree, and shows presence changes in the frame's
// status strip.

#include "buddylist/frame/IFrameParts.h"
#include "buddylist/list/CBuddyListView.h"
#include "buddylist/list/IBuddyListOwner.h"
#include "buddylist/panel/CHoverButton.h"
#include "buddylist/panel/CImageTabCtrl.h"
#include "buddylist/panel/PanelMenuRules.h"
#include "platform/framework/CControlSite.h"
#include "platform/framework/CDialog.h"

#include <deque>
#include <memory>
#include <string>

class CBuddyManager;
class CMainFrame;
class IPanelDialogs;
class IPanelNeighbours;

class CBuddyPanel : public win::CDialog, public IFramePanel, public IBuddyListOwner, public ITabPageSwitch
{
public:
    static constexpr win::UINT kTemplate = 110;
    static constexpr int kList = 1025, kTabs = 1114, kBrowser = 1115;
    static constexpr int kAdd = 1176, kRemove = 1175, kSendIM = 1030, kSearch = 1177;
    static constexpr int kExpandIcons = 278, kDragCursor = 162;
    // The button row's left edges and the buttons' sizes.
    static constexpr int kAddLeft = 13, kSendLeft = 53, kSearchLeft = 115, kButtonHeight = 21;
    // The member lookup of the Search button.
    static constexpr uint32_t kLookupKind = 40;
    // Posted to itself: the Add sheet for a member handed over by another program.
    static constexpr win::UINT kAddHandedOver = 0x1d90;

    CBuddyPanel(IPanelDialogs& dialogs, IPanelNeighbours& neighbours);
    ~CBuddyPanel() override;

    // Keeps the frame's manager, reads ShowOnlineOnly and makes the dialog a child of the frame
    // that the frame's layout fills its client area with.
    bool CreateInFrame(CMainFrame& frame) override;
    void ClosePanel() override;

    // ---- the buddy manager's and the frame's calls
    void AddNodeItem(CBuddyNode& node) override;
    void ClearItems() override;
    void ReadingList(bool reading) override;
    void RefreshList(bool rebuild, bool scroll) override;
    void PresenceChanged(const std::vector<CBuddyNode*>& persons) override;
    void PresenceReports(bool begins) override;
    void ShowPresence(const std::string& memberName, bool online, const std::string& displayName) override;
    // The tab's page, shown at once when the tab is showing.
    void SetServerText(const std::string& text) override;
    void ShowOnlineOnly(bool onlineOnly) override;
    void RefreshState() override;
    // A hand-over arrives inside a message another program waits on: the sheet opens once that
    // message has been answered.
    void AddPersonOrGroup(const std::string& memberName) override;
    PanelCommandState CommandState() const override;
    void RunListCommand(ListCommand command) override;
    // The Add Person/Group sheet, prefilled; the confirmed node added.
    void OpenAddSheet(const std::string& memberName);

    // ---- the list's owner
    bool IsShowAll() const override { return !m_onlineOnly; }
    void SelectionChanged(CBuddyNode* node, bool showName) override;
    void Clicked() override { m_menuNode = nullptr; }
    void MovePerson(CBuddyNode& person, CBuddyNode& target) override;
    void SendMessageTo(CBuddyNode& person) override;
    void ShowNotOnline(CBuddyNode& person) override;
    bool DropPerson(CBuddyNode& person) override;
    void ShowNobodyInvited() override;
    void ShowContextMenu(int row, int x, int y) override;
    bool IsDropTargetAt(int screenX, int screenY) override;
    void AddDroppedPerson(const std::string& name) override;

    // ---- the list editing
    // The manager's AddNode; shown current on success, refused with 61431 or 61437.
    bool AddNode(std::unique_ptr<CBuddyNode> node, CBuddyNode* parent, CBuddyNode* after);
    void RemoveSelected();
    void RenameCurrent();
    // The group of the current item: the item itself when it is a group, else its parent.
    CBuddyNode* GetCurrentGroup() const;
    CBuddyNode* GetCurrentNode() const;
    bool CanMessage() const { return m_canMessage; }
    // The context menu's entries for the node as shown now.
    PanelMenuState MenuStateFor(const CBuddyNode& node) const;

    CBuddyListView& View() { return m_view; }
    CImageTabCtrl& Tabs() { return m_tabs; }
    CHoverButton& Button(int id);
    win::HWND BrowserWindow() const { return m_browser.hwnd(); }
    CBuddyManager* Manager() const { return m_manager; }

    // ---- the window
    void SwitchPage(int index) override;
    win::BOOL OnInitDialog() override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    win::BOOL OnNotify(win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult) override;
    void OnDestroy() override;
    // The panel stays as the frame's child; Enter and Escape do not end it.
    void OnOK() override {}
    void OnCancel() override {}
    const win::MessageMap* GetMessageMap() const override;

private:
    void Layout();
    void UpdateButtons(CBuddyNode* node);
    // After presence changes: the current node as it was before them.
    void KeepCurrent(CBuddyNode* current);
    void Navigate(const std::string& address);
    // The server's page for the tab, else (once signed on) the page that says there is none.
    void ShowTabPage();
    void CreateBrowser();
    void Search();
    // Runs a context-menu command when the current node is still the one the menu was for.
    bool MenuNodeStillCurrent() const;
    void RemoveMarked();
    void SetStatus(const std::string& text);
    void OnAddHandedOver(win::WPARAM wParam, win::LPARAM lParam);

    IPanelDialogs& m_dialogs;
    IPanelNeighbours& m_neighbours;
    CMainFrame* m_frame = nullptr;
    CBuddyManager* m_manager = nullptr;
    bool m_onlineOnly = false;
    // A list is being read: its items come without rows, which are made once at the end.
    bool m_readingList = false;
    bool m_rowsOwed = false;
    CBuddyListView m_view;
    CImageTabCtrl m_tabs;
    CHoverButton m_add, m_sendIM, m_search;
    win::CControlSite m_browser;
    bool m_browserTried = false; // made (or failed) when the tab was first shown
    std::string m_serverText;
    // The frame has given the tab's page since the start: the Connecting page is over.
    bool m_serverTextGiven = false;
    bool m_canMessage = false;
    CBuddyNode* m_menuNode = nullptr;
    CBuddyNode* m_reportsCurrent = nullptr; // current when an update's reports began
    int m_page = 0;
    std::deque<std::string> m_handedOver;
};
