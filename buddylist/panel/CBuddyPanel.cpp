/*
 * Runs the pane with the buddy list, the browser tab and the three buttons, and turns clicks, menu
 * choices and drops into calls on the manager, the frame and the neighbours. The manager keeps the
 * tree of nodes and the view keeps rows that point to them, so an edit has to change both, in an
 * order that leaves no row on a removed node. CreateInFrame supplies the frame and manager that
 * the rest works with. UpdateButtons works out whether the current person can be messaged, and the
 * buttons, menus and CommandState share its result.
 */
#include "buddylist/panel/CBuddyPanel.h"

#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/panel/BrowserPage.h"
#include "buddylist/panel/IPanelDialogs.h"
#include "buddylist/panel/IPanelNeighbours.h"
#include "buddylist/service/CServiceLink.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Trace.h"
#include "platform/browser/Browser.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/MessageMap.h"

#include <algorithm>
#include <utility>

namespace {

// In the order Add, Send, Search. OnInitDialog and Layout index this by position, so their own
// lists have to keep the same order.
constexpr int kButtonWidths[] = {40, 62, 59};
// The tab control's page within it, and the panel's top after a page switch.
constexpr int kPageLeft = 6, kPageTop = 27, kPageNarrower = 12, kPageShorter = 36, kTabsTop = 0;
// The tab control's colours come from pixels of these pictures; it tiles no picture.
constexpr win::UINT kPageColourPicture = 457, kTabColourPicture = 143, kBackColourPicture = 346;
constexpr char kChatClientWindow[] = "ZXFrame";

bool IsGroup(const CBuddyNode& node)
{
    return node.GetType() == 1;
}

} // namespace

// Makes no window yet; that is left to CreateInFrame. The dialogs and neighbours are used for the
// panel's whole life and have to outlive it.
CBuddyPanel::CBuddyPanel(IPanelDialogs& dialogs, IPanelNeighbours& neighbours)
    : m_dialogs(dialogs), m_neighbours(neighbours), m_view(*this), m_tabs(*this)
{
}

CBuddyPanel::~CBuddyPanel()
{
    m_browser.Destroy();
}

bool CBuddyPanel::CreateInFrame(CMainFrame& frame)
{
    m_frame = &frame;
    // Manager and setting are fetched before Create, because Create runs OnInitDialog, which
    // already asks the manager whether the service is up.
    m_manager = &frame.GetBuddyManager();
    m_onlineOnly = frame.GetSettings().GetShowOnlineOnly() != 0;
    if (!Create(kTemplate, &frame))
        return false;
    // The frame's layout gives its client area (less the status bar) to this pane.
    SetDlgCtrlID(win::AFX_IDW_PANE_FIRST);
    frame.RecalcLayout();
    return true;
}

void CBuddyPanel::ClosePanel()
{
    // The rows go while the view still has its window; destroying the panel's window takes the
    // child windows with it.
    ClearItems();
    if (m_hWnd)
        DestroyWindow();
}

win::BOOL CBuddyPanel::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    m_view.Create(this, kList, kDragCursor);
    m_view.List().LoadBitmaps(kExpandIcons);
    const struct
    {
        CHoverButton& button;
        int id;
        win::WORD normal, pressed, disabled;
    } buttons[] = {{m_add, kAdd, 457, 458, 459}, {m_sendIM, kSendIM, 455, 456, 436}, {m_search, kSearch, 155, 156, 157}};
    int i = 0;
    for (const auto& b : buttons) {
        // All three start at the top left corner with only their size right. The Layout call at
        // the end of SwitchPage(0) puts them in place.
        b.button.Create(this, win::CRect(0, 0, kButtonWidths[i++], kButtonHeight), b.id, FALSE, TRUE);
        b.button.SetImageIds(b.normal, b.pressed, 0, b.disabled);
    }
    // Only the opening state: UpdateButtons sets it again later, with the current node taken into
    // account too.
    m_sendIM.Enable(m_manager && m_manager->IsServiceUp());
    m_tabs.LoadPageColor(kPageColourPicture, 6, 12);
    m_tabs.LoadTabColor(kTabColourPicture, 6, 6);
    m_tabs.SetBitmapId(0);
    m_tabs.LoadBackColor(kBackColourPicture, 0, 0);
    m_tabs.SetTextColor(win::RGB(0, 0, 0));
    if (win::CWnd* tabs = GetDlgItem(kTabs)) {
        m_tabs.SubclassWindow(tabs->m_hWnd);
        const char* captions[] = {"Buddy List", "VOzeda"};
        for (int t = 0; t < 2; ++t) {
            // The item structure wants a writable character pointer, so the caption is copied. The
            // copy need only last for the SendMessage call, which returns after the tab is
            // inserted.
            std::string text = captions[t];
            win::TCITEM item{};
            item.mask = win::TCIF_TEXT;
            item.pszText = text.data();
            m_tabs.SendMessage(win::TCM_INSERTITEM, win::WPARAM(t), reinterpret_cast<win::LPARAM>(&item));
        }
    }
    // Setting the selection by message raises no change notification, so the page has to be
    // switched by hand on the next line.
    m_tabs.SendMessage(win::TCM_SETCURSEL, 0, 0);
    SwitchPage(0);
    return TRUE;
}

void CBuddyPanel::OnDestroy()
{
    m_browser.Destroy();
    // Lets a panel whose window is created again try the browser once more.
    m_browserTried = false;
    // The tab control's own window procedure is put back while the control still exists.
    if (m_tabs.m_hWnd)
        m_tabs.UnsubclassWindow();
    win::CDialog::OnDestroy();
}

win::BOOL CBuddyPanel::OnEraseBkgnd(win::CDC*)
{
    // Claiming that the background is already erased keeps Windows from filling it before the
    // children paint, which would flicker on every resize.
    return TRUE;
}

void CBuddyPanel::OnSize(win::UINT nType, int cx, int cy)
{
    win::CDialog::OnSize(nType, cx, cy);
    Layout();
}

void CBuddyPanel::Layout()
{
    // A size message can arrive while the dialog is still being created, before OnInitDialog has
    // made the view.
    if (!m_view.m_hWnd)
        return;
    win::CRect client;
    GetClientRect(&client);
    const int buttonTop = client.bottom - kButtonHeight;
    const int lefts[] = {kAddLeft, kSendLeft, kSearchLeft};
    CHoverButton* buttons[] = {&m_add, &m_sendIM, &m_search};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->m_hWnd)
            buttons[i]->MoveWindow(lefts[i], buttonTop, kButtonWidths[i], kButtonHeight);
    const win::CRect tabs(5, kTabsTop, client.right - 7, buttonTop - 6);
    if (m_tabs.m_hWnd)
        m_tabs.MoveWindow(tabs.left, tabs.top, tabs.Width(), tabs.Height());
    // The page is the tab control less its border and tab strip. With client.right 300 and
    // buttonTop 400, the tabs span 5,0 to 293,394 and the page 11,27 to 287,385.
    const win::CRect page(tabs.left + kPageLeft, tabs.top + kPageTop, tabs.left + kPageLeft + tabs.Width() - kPageNarrower,
                          tabs.top + kPageTop + tabs.Height() - kPageShorter);
    // A very small window makes the differences negative, so width and height stop at zero.
    m_view.MoveWindow(page.left, page.top, std::max(0, page.Width()), std::max(0, page.Height()));
    if (m_browser.hwnd()) {
        // The browser is not hidden on the list page but parked outside the client area without a
        // size. On its own page it is raised to the top, since the tab control covers the same
        // area.
        if (m_page == 1)
            win::SetWindowPos(m_browser.hwnd(), win::HWND_TOP, page.left, page.top, std::max(0, page.Width()),
                              std::max(0, page.Height()), 0);
        else
            win::SetWindowPos(m_browser.hwnd(), nullptr, -20, -20, 0, 0, win::SWP_NOZORDER);
    }
}

void CBuddyPanel::CreateBrowser()
{
    // Without a browser the tab stays empty; the list works on. One failed try is not repeated
    // at every switch to the tab.
    if (std::exchange(m_browserTried, true))
        return;
    const uint64_t from = win::GetTickCount64();
    // Created with an empty rectangle; the Layout call that ends SwitchPage gives it its real
    // size.
    if (win::SUCCEEDED(m_browser.Create(win::CLSID_WebBrowser, win::IID_NULL, m_hWnd, win::CRect(0, 0, 0, 0),
                                        kBrowser, win::WS_CHILD | win::WS_VISIBLE, nullptr, nullptr))) {
        win::SetWindowText(m_browser.hwnd(), "RazererWebBrowser");
        // The program's own page, held in its address: the control loads such an address only
        // when told it is the program's.
        const win::browser::NavigateArguments args(ConnectingPageAddress(), win::navOwnPage);
        // Something to look at until an address is known. If the server's text is already there,
        // the ShowTabPage call that follows in SwitchPage navigates on at once.
        m_browser.CallMethod(win::DISPID_NAVIGATE, args.args());
    }
    // How long the window stood still for the browser (its page comes later, as events).
    win::trace::Write("kesto: the web tab's browser took " + std::to_string(win::GetTickCount64() - from) + " ms");
}

void CBuddyPanel::SwitchPage(int index)
{
    // Set before anything else because the closing Layout call reads it to decide whether the
    // browser is shown or parked.
    m_page = index;
    if (index == 1) {
        // The browser (a whole Chromium) is started only when its page is first shown: most
        // members never open the tab.
        CreateBrowser();
        // Has to follow CreateBrowser: without a browser window no navigation takes place and the
        // address would be lost until the next switch.
        ShowTabPage();
        m_view.ShowWindow(win::SW_HIDE);
    } else {
        m_view.ShowWindow(win::SW_SHOW);
    }
    Layout();
}

void CBuddyPanel::SetServerText(const std::string& text)
{
    m_serverText = text;
    // Separates "no answer yet", where the Connecting page stays, from "answered without a usable
    // page", where ShowTabPage loads the page that says so. An empty text alone could not tell the
    // two apart.
    m_serverTextGiven = true;
    // A tab opened while connecting would otherwise keep the Connecting page.
    if (m_page == 1)
        ShowTabPage();
}

void CBuddyPanel::ShowTabPage()
{
    const std::string address = BrowserTabAddress(m_serverText);
    if (!address.empty())
        Navigate(address);
    else if (m_serverTextGiven && m_browser.hwnd()) {
        // The program's own page, as the Connecting page is.
        const win::browser::NavigateArguments args(NoPageAddress(), win::navOwnPage);
        m_browser.CallMethod(win::DISPID_NAVIGATE, args.args());
    }
}

void CBuddyPanel::Navigate(const std::string& address)
{
    if (!m_browser.hwnd())
        return;
    // The own-page flag is left out on purpose here: this address comes from the server, not from
    // the program.
    const win::browser::NavigateArguments args(address);
    m_browser.CallMethod(win::DISPID_NAVIGATE, args.args());
}

CHoverButton& CBuddyPanel::Button(int id)
{
    // Any id other than Add or Send gives the Search button, so callers should pass only the three
    // button ids.
    return id == kAdd ? m_add : (id == kSendIM ? m_sendIM : m_search);
}

win::BOOL CBuddyPanel::OnNotify(win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult)
{
    // The framework reflects only owner-drawn items: the tab control's change is handed to it.
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header->idFrom == kTabs && header->code == win::TCN_SELCHANGE && m_tabs.m_hWnd) {
        *pResult = m_tabs.OnSelChange();
        return TRUE;
    }
    return win::CDialog::OnNotify(wParam, lParam, pResult);
}

// ---- the manager's calls ----

void CBuddyPanel::AddNodeItem(CBuddyNode& node)
{
    // Rows made again for each of 5,000 persons read made the start quadratic.
    m_view.AddItem(node, /*rebuild=*/!m_readingList, node.IsOpen());
    // Notes that a row was added without a rebuild. ReadingList(false) then rebuilds once for all
    // of them, or not at all when nothing was added.
    m_rowsOwed = m_rowsOwed || m_readingList;
}

void CBuddyPanel::ReadingList(bool reading)
{
    m_readingList = reading;
    if (!reading && std::exchange(m_rowsOwed, false))
        m_view.Rebuild();
}

void CBuddyPanel::ClearItems()
{
    m_view.DeleteAllItems(true);
}

void CBuddyPanel::RefreshList(bool rebuild, bool scroll)
{
    if (!rebuild) {
        // Without a rebuild the rows and the selection stay as they are and are only painted
        // again, which is enough after a rename.
        if (m_view.m_hWnd)
            m_view.Invalidate();
        return;
    }
    // Remembered as a node, not as a row number, because the rebuild may move its row; the new
    // index is looked up afterwards.
    CBuddyNode* current = GetCurrentNode();
    m_view.Rebuild();
    if (current && !IsGroup(*current) && !current->IsOnline() && m_onlineOnly)
        m_view.SetCurSel(0, scroll);
    else if (current)
        m_view.SetCurSel(m_view.IndexOf(m_view.FindItem(current)), scroll);
}

void CBuddyPanel::ShowOnlineOnly(bool onlineOnly)
{
    // Set before the refresh, which reads it to choose between the old current node and the first
    // row.
    m_onlineOnly = onlineOnly;
    RefreshList(true, true);
}

void CBuddyPanel::RefreshState()
{
    UpdateButtons(nullptr);
}

void CBuddyPanel::PresenceChanged(const std::vector<CBuddyNode*>& persons)
{
    CBuddyNode* current = m_reportsCurrent ? m_reportsCurrent : GetCurrentNode();
    for (CBuddyNode* person : persons)
        m_view.NodeChanged(*person);
    // Inside a batch the selection and buttons are left for PresenceReports(false), so many
    // reports cost one update instead of one each.
    if (!m_reportsCurrent)
        KeepCurrent(current);
}

void CBuddyPanel::PresenceReports(bool begins)
{
    if (begins) {
        // Saved before any change is applied, so the end of the batch can judge the node that was
        // current at its start.
        m_reportsCurrent = GetCurrentNode();
        m_view.BeginChanges();
        return;
    }
    m_view.EndChanges();
    // The saved node is cleared as it is handed over, so later single changes are no longer taken
    // for part of the batch.
    KeepCurrent(std::exchange(m_reportsCurrent, nullptr));
}

void CBuddyPanel::KeepCurrent(CBuddyNode* current)
{
    // A current person who went offline while only online ones are listed leaves the first row
    // current.
    if (current && !IsGroup(*current) && !current->IsOnline() && m_onlineOnly)
        m_view.SetCurSel(0, false);
    // Asked for again instead of using the argument, since the lines above may have moved the
    // selection to the first row.
    UpdateButtons(GetCurrentNode());
}

void CBuddyPanel::ShowPresence(const std::string&, bool online, const std::string& displayName)
{
    // An empty display name only leaves the status text alone; the sound and blink below still
    // happen.
    if (!displayName.empty())
        SetStatus(displayName + (online ? " is online" : " is offline"));
    // The manager hands out a more general settings type. When it is not the ini kind, the alert
    // choices cannot be read and no alert is given.
    const auto* settings = m_manager ? dynamic_cast<const CIniSettings*>(m_manager->GetSettings()) : nullptr;
    if (!settings)
        return;
    const std::string& sound = online ? settings->GetPeopleEntryAlertFile() : settings->GetPeopleExitAlertFile();
    const bool blink = (online ? settings->GetBlinkOnPeopleEntry() : settings->GetBlinkOnPeopleExit()) != 0;
    // Either part is enough: a blink without a sound passes an empty file name, and a sound
    // without a blink passes a count of 0.
    if (!sound.empty() || blink)
        m_neighbours.Alert(sound, blink ? 2 : 0);
}

void CBuddyPanel::SetStatus(const std::string& text)
{
    if (m_frame)
        m_frame->SetStatusText(text);
}

// ---- the current item ----

CBuddyNode* CBuddyPanel::GetCurrentNode() const
{
    const CTreeListItem* item = m_view.GetItem(m_view.GetCurSel());
    return item ? item->GetNode() : nullptr;
}

CBuddyNode* CBuddyPanel::GetCurrentGroup() const
{
    CBuddyNode* node = GetCurrentNode();
    if (!node)
        return nullptr;
    // A person stands for the group it is in, so a name dropped while a person is current goes
    // into that person's group.
    return IsGroup(*node) ? node : node->GetParent();
}

void CBuddyPanel::SelectionChanged(CBuddyNode* node, bool showName)
{
    if (!node || IsGroup(*node)) {
        // A group, or no selection at all, shows no member name; the frame puts its own text back
        // instead.
        if (m_frame)
            m_frame->RefreshStatusText();
    } else if (showName) {
        SetStatus(node->GetMemberName());
    }
    UpdateButtons(node);
}

void CBuddyPanel::UpdateButtons(CBuddyNode* node)
{
    // Kept in a field so that menus and CommandState agree with the buttons. More than one marked
    // row rules messaging out, even if the current person is online.
    m_canMessage = node && !IsGroup(*node) && node->IsOnline() && m_view.GetMarked().size() <= 1 && m_manager &&
                   m_manager->IsServiceUp();
    if (m_sendIM.m_hWnd)
        m_sendIM.Enable(m_canMessage);
    if (m_search.m_hWnd)
        m_search.Enable(m_canMessage);
}

// ---- commands ----

win::BOOL CBuddyPanel::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    namespace menu = panelmenu;
    using Command = IPanelNeighbours::MemberCommand;
    const unsigned id = win::LOWORD(wParam);
    CBuddyNode* current = GetCurrentNode();
    switch (id) {
    case kAdd:
        OpenAddSheet("");
        return TRUE;
    case kRemove:
        RemoveSelected();
        return TRUE;
    case kSendIM:
        if (current && m_frame)
            m_frame->GetBuddyManager().SendMessageTo(current);
        return TRUE;
    case kSearch:
        Search();
        return TRUE;
    case menu::kDirectory:
    case menu::kLaunch:
        // Posted, not sent, so the frame acts on it after this handler has returned.
        if (m_frame)
            m_frame->PostMessage(win::WM_COMMAND, win::WPARAM(id), 0);
        return TRUE;
    default:
        break;
    }
    const unsigned onNode[] = {menu::kAdd,          menu::kRemovePerson,    menu::kRemoveGroup,      menu::kSendMessage,
                               menu::kRenamePerson, menu::kRenameGroup,     menu::kConferencePerson, menu::kConferenceGroup,
                               menu::kProfile,      menu::kGoToRoom,        menu::kMoreInfo};
    // Ids that are neither handled above nor in the list go on to the base class, which also
    // serves the dialog's standard commands.
    if (std::find(std::begin(onNode), std::end(onNode), id) == std::end(onNode))
        return win::CDialog::OnCommand(wParam, lParam);
    // These act on the node the menu was opened for, and only while it is still current.
    if (!MenuNodeStillCurrent())
        return TRUE;
    // From here on current and m_frame need no null test, because MenuNodeStillCurrent has checked
    // both. A group leaves the member name empty, and the conference, profile and room commands
    // pass it on like that.
    const std::string member = !IsGroup(*current) ? current->GetMemberName() : std::string();
    switch (id) {
    case menu::kAdd:
        OpenAddSheet("");
        break;
    case menu::kRemovePerson:
    case menu::kRemoveGroup:
        RemoveSelected();
        break;
    case menu::kSendMessage:
        m_frame->GetBuddyManager().SendMessageTo(current);
        break;
    case menu::kRenamePerson:
    case menu::kRenameGroup:
        RenameCurrent();
        break;
    case menu::kConferencePerson:
    case menu::kConferenceGroup:
        m_neighbours.RunMemberCommand(Command::Conference, member);
        break;
    case menu::kProfile:
        m_neighbours.RunMemberCommand(Command::Profile, member);
        break;
    case menu::kGoToRoom:
        m_neighbours.RunMemberCommand(Command::GoToRoom, member);
        break;
    default: // more information, for a person only
        if (!member.empty())
            m_neighbours.RunMemberCommand(Command::MoreInfo, member);
        break;
    }
    return TRUE;
}

PanelCommandState CBuddyPanel::CommandState() const
{
    PanelCommandState state;
    state.exists = m_hWnd != nullptr;
    // Without a window the view has no rows to ask, so the state's defaults are returned with
    // exists false.
    if (!state.exists)
        return state;
    if (const CBuddyNode* node = GetCurrentNode()) {
        state.current = IsGroup(*node) ? PanelCommandState::Item::Group : PanelCommandState::Item::Person;
        state.currentOnline = node->IsOnline();
        state.currentMember = node->GetMemberName();
    }
    state.othersMarked = m_view.GetMarked().size() > 1;
    state.canMessage = m_canMessage;
    return state;
}

void CBuddyPanel::RunListCommand(ListCommand command)
{
    // With no window there is no selection to move and no owner for the questions the commands may
    // ask.
    if (!m_hWnd)
        return;
    switch (command) {
    case ListCommand::Add:
        OpenAddSheet("");
        break;
    case ListCommand::Remove:
        RemoveSelected();
        break;
    case ListCommand::Rename:
        RenameCurrent();
        break;
    case ListCommand::SendMessage:
        if (CBuddyNode* current = GetCurrentNode(); current && m_frame)
            m_frame->GetBuddyManager().SendMessageTo(current);
        break;
    case ListCommand::SelectionUp:
        m_view.SelectPrevious();
        break;
    case ListCommand::SelectionDown:
        m_view.SelectNext();
        break;
    }
}

bool CBuddyPanel::MenuNodeStillCurrent() const
{
    // The saved node is only compared, not read: it may have been removed since the menu was
    // opened. The test also fails when nothing is current, so two null pointers do not count as a
    // match.
    return m_frame && m_menuNode && m_menuNode == GetCurrentNode();
}

void CBuddyPanel::Search()
{
    CBuddyNode* node = GetCurrentNode();
    // No selection, a group and an offline person all end in the message box; only an online
    // person leads to a request.
    if (node && !IsGroup(*node) && node->IsOnline() && m_frame) {
        m_frame->GetServiceLink().SendWithText(kLookupKind, node->GetMemberName(), 0, 1, 0);
        return;
    }
    win::MessageBox(m_hWnd, "Please select a buddy that is online from the list before looking up a profile!",
                    ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

// ---- the context menus ----

PanelMenuState CBuddyPanel::MenuStateFor(const CBuddyNode& node) const
{
    PanelMenuState state;
    state.group = IsGroup(node);
    state.canMessage = m_canMessage;
    state.othersMarked = m_view.GetMarked().size() > 1;
    // Looked up by window class each time a menu opens, so the entries follow a chat client
    // started or closed in between.
    state.chatClientRunning = win::FindWindow(kChatClientWindow, nullptr) != nullptr;
    state.memberName = node.GetMemberName();
    return state;
}

void CBuddyPanel::ShowContextMenu(int row, int x, int y)
{
    const CTreeListItem* item = m_view.GetItem(row);
    if (!item || !item->GetNode())
        return;
    CBuddyNode& node = *item->GetNode();
    // A click on a marked row leaves the marks alone. Any other row is made current first, since
    // OnCommand carries out node commands only while the menu's node is current.
    if (std::find(m_view.GetMarked().begin(), m_view.GetMarked().end(), item) == m_view.GetMarked().end())
        m_view.SetCurSel(row, false);
    // Remembered in a field because the choice comes back as a separate WM_COMMAND, which carries
    // only the command id and not the node.
    m_menuNode = &node;
    win::CMenu menu;
    if (!menu.LoadMenu(IsGroup(node) ? panelmenu::kGroupMenu : panelmenu::kPersonMenu))
        return;
    win::CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // These two are taken out of the menu altogether, not greyed; the entries that stay get their
    // state from MenuEntries.
    popup->DeleteMenu(panelmenu::kTellPerson, win::MF_BYCOMMAND);
    popup->DeleteMenu(panelmenu::kTellGroup, win::MF_BYCOMMAND);
    for (const MenuEntryState& entry : MenuEntries(MenuStateFor(node)))
        popup->EnableMenuItem(entry.command, win::MF_BYCOMMAND | (entry.enabled ? win::MF_ENABLED : win::MF_GRAYED));
    popup->TrackPopupMenu(win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, x, y, this);
}

// ---- drops ----

void CBuddyPanel::MovePerson(CBuddyNode& person, CBuddyNode& target)
{
    // Dropping on a person means dropping into that person's group. The root is refused below, so
    // a person cannot end up outside every group.
    CBuddyNode* group = IsGroup(target) ? &target : target.GetParent();
    if (!group || group->IsRoot() || !m_manager)
        return;
    // A move within the same group skips the search, because it would find the person itself and
    // refuse a mere change of order.
    if (person.GetParent() != group && group->FindByMember(person.GetMemberName(), CBuddyNode::PersonKind)) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_MEMBER_IN_GROUP).c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return;
    }
    // The manager gets the target itself, not just its group, and so learns which person was
    // dropped on. The row is made again only after the move, when the node already has its new
    // parent.
    m_manager->MoveNode(&person, &target);
    m_view.RemoveItem(person, false);
    m_view.AddItem(person, true, person.IsOpen());
}

void CBuddyPanel::SendMessageTo(CBuddyNode& person)
{
    if (m_frame)
        m_frame->GetBuddyManager().SendMessageTo(&person);
}

void CBuddyPanel::ShowNotOnline(CBuddyNode& person)
{
    SendMessageTo(person); // the manager shows 573 for an offline person
}

bool CBuddyPanel::DropPerson(CBuddyNode& person)
{
    return m_neighbours.DropPerson(person);
}

void CBuddyPanel::ShowNobodyInvited()
{
    win::MessageBox(m_hWnd, ResString(kesto::IDS_NOBODY_INVITED).c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(),
                    win::MB_OK);
}

bool CBuddyPanel::IsDropTargetAt(int screenX, int screenY)
{
    return m_neighbours.HitTestDropTarget(screenX, screenY);
}

void CBuddyPanel::AddDroppedPerson(const std::string& name)
{
    // No current item: no group to add to. A name the Add dialog could not take is ignored too.
    CBuddyNode* group = GetCurrentGroup();
    if (!group || name.empty() || name.size() > 64)
        return;
    CBuddyNode* current = GetCurrentNode();
    // The dropped name serves as display name and member name. When the group itself is current,
    // null is passed for the place, since a node cannot follow its own parent among that parent's
    // children.
    AddNode(std::make_unique<CBuddyNode>(name, name, false, true), group, current == group ? nullptr : current);
}

// ---- the list editing ----

void CBuddyPanel::AddPersonOrGroup(const std::string& memberName)
{
    if (!m_hWnd)
        return;
    // Queued and posted so that the caller returns before the Add sheet opens. Each name has its
    // own message: two calls in a row open two sheets, one after the other, in the order the names
    // came.
    m_handedOver.push_back(memberName);
    PostMessage(kAddHandedOver, 0, 0);
}

void CBuddyPanel::OnAddHandedOver(win::WPARAM, win::LPARAM)
{
    if (m_handedOver.empty())
        return;
    const std::string name = m_handedOver.front();
    // Removed before the sheet opens, so that a further message handled while it is open takes the
    // next name and not this one again.
    m_handedOver.pop_front();
    OpenAddSheet(name);
}

void CBuddyPanel::OpenAddSheet(const std::string& memberName)
{
    if (!m_manager)
        return;
    IPanelDialogs::AddResult result;
    // A cancelled sheet and an empty display name both end here without a message.
    if (!m_dialogs.AskAdd(*m_manager, *this, memberName, result) || result.displayName.empty())
        return;
    // A group may come without a parent, but a person has to belong to one.
    if (!result.group && !result.parent) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_SELECT_GROUP_FIRST).c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return;
    }
    AddNode(std::make_unique<CBuddyNode>(result.displayName, result.memberName, result.group, true), result.parent,
            GetCurrentNode());
}

bool CBuddyPanel::AddNode(std::unique_ptr<CBuddyNode> node, CBuddyNode* parent, CBuddyNode* after)
{
    if (!m_manager)
        return false;
    // The manager is given the owning pointer itself, so the address and the kind are read
    // beforehand; after the call only this plain pointer is used.
    CBuddyNode* added = node.get();
    const bool group = IsGroup(*node);
    if (!m_manager->AddNode(node, parent, after)) {
        win::MessageBox(m_hWnd, ResString(group ? kesto::IDS_GROUP_EXISTS : kesto::IDS_MEMBER_IN_GROUP).c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return false;
    }
    // The row has to exist before it can be selected, as SetCurSel needs the index found through
    // the new item.
    m_view.AddItem(*added, true, added->IsOpen());
    m_view.SetCurSel(m_view.IndexOf(m_view.FindItem(added)), true);
    if (!m_manager->IsServiceUp())
        SetStatus(added->GetName() + " was added...");
    return true;
}

void CBuddyPanel::RemoveSelected()
{
    if (!m_manager)
        return;
    const bool several = m_view.GetMarked().size() > 1;
    if (several) {
        if (win::MessageBox(m_hWnd, ResString(kesto::IDS_REMOVE_SELECTED).c_str(),
                            ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_YESNO) != win::IDYES)
            return;
        RemoveMarked();
        return;
    }
    CBuddyNode* node = GetCurrentNode();
    if (!node)
        return;
    // Copied because the status text still needs it after the manager has removed the node.
    const std::string name = node->GetName();
    // The resource text is the format and the name only an argument, so a percent sign in a name
    // is shown as typed.
    const std::string question =
        win::Format(ResString(IsGroup(*node) ? kesto::IDS_DELETE_GROUP : kesto::IDS_DELETE_PERSON).c_str(), name.c_str());
    if (win::MessageBox(m_hWnd, question.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_YESNO) !=
        win::IDYES)
        return;
    // The row goes and the selection moves to the first row before the manager removes the node.
    // In the reverse order the view would still point to a node that is gone.
    m_view.RemoveItem(*node, true);
    m_view.SetCurSel(0, true);
    if (m_manager->RemoveNode(node))
        SetStatus(name + " was removed...");
}

void CBuddyPanel::RemoveMarked()
{
    // Persons first: a marked group then takes none of them twice.
    std::vector<CBuddyNode*> persons, groups;
    // The nodes are copied out before the first removal, because removing rows can change the
    // marked list that is being walked.
    for (const CTreeListItem* item : m_view.GetMarked())
        if (CBuddyNode* node = item->GetNode())
            (IsGroup(*node) ? groups : persons).push_back(node);
    std::vector<CBuddyNode*> order = persons;
    order.insert(order.end(), groups.begin(), groups.end());
    for (CBuddyNode* node : order) {
        // A person under a marked group that went already has gone with it.
        if (!m_view.FindItem(node))
            continue;
        // The same order as for a single node: first the row, then the node behind it.
        m_view.RemoveItem(*node, true);
        if (m_manager->RemoveNode(node))
            SetStatus(ResString(kesto::IDS_SELECTED_REMOVED));
    }
    m_view.SetCurSel(0, true);
}

void CBuddyPanel::RenameCurrent()
{
    CBuddyNode* node = GetCurrentNode();
    if (!node || !m_manager) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_SELECT_TO_RENAME).c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return;
    }
    // The dialogs edit these copies, so a cancelled or refused rename leaves the node untouched.
    std::string name = node->GetName();
    std::string member = node->GetMemberName();
    const bool group = IsGroup(*node);
    if (group) {
        if (!m_dialogs.AskGroupName(name))
            return;
        // For a group the name is also its member name, so both change together.
        member = name;
    } else {
        if (!m_dialogs.AskPersonName(name, member))
            return;
        if (member.empty())
            member = node->GetName();
    }
    // The manager decides whether the new name is free. If it is, the rows stay where they are and
    // a repaint shows the new text.
    if (m_manager->ChangeNode(node, name, member)) {
        RefreshList(false, false);
        return;
    }
    const std::string text = win::Format(
        ResString(group ? kesto::IDS_GROUP_RENAME_TAKEN : kesto::IDS_MEMBER_RENAME_TAKEN).c_str(), member.c_str());
    win::MessageBox(m_hWnd, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

const win::MessageMap* CBuddyPanel::GetMessageMap() const
{
    // Built once, on the first call, and chained to the dialog's map, so messages without an entry
    // here still reach the base class.
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapMessage(kAddHandedOver, &CBuddyPanel::OnAddHandedOver),
                                     });
    return &map;
}
