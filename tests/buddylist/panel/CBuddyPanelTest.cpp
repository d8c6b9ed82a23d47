// kesto's buddy panel in its frame, against the test server: the tabs with the list and the
// browser at the page's rectangle, the buttons' row and their following the can-message flag, the
// list editing with its refusals and status texts, presence in the status strip, hand-overs and
// text drops.

#include "buddylist/panel/CBuddyPanel.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/ListLineCursor.h"
#include "buddylist/panel/IPanelDialogs.h"
#include "buddylist/panel/IPanelNeighbours.h"
#include "platform/browser/Browser.h"
#include "platform/browser/FakeWebBrowser.h"
#include "platform/controls/CommonControls.h"
#include "platform/framework/CMenu.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "widgets/ListRows.h"

using namespace frametest;

namespace {

// Stands in for both the panel's dialogs and its neighbours. Calls that matter are written to one
// list as text, in the order they came, and the dialogs answer at once from fields a test sets
// beforehand, so no modal window ever waits for a user.
class RecordingPanelParts : public IPanelDialogs, public IPanelNeighbours
{
public:
    // Fills in the result even when the sheet is to count as cancelled; only the return value
    // tells the panel whether to use it.
    bool AskAdd(CBuddyManager&, CBuddyPanel&, const std::string& memberName, AddResult& result) override
    {
        calls.push_back("add sheet " + memberName);
        result = addAnswer;
        return addConfirmed;
    }
    // The name arrives holding the current one, so it is recorded before the answer overwrites it.
    // That is how a test can see which group was being renamed.
    bool AskGroupName(std::string& name) override
    {
        calls.push_back("group name " + name);
        name = groupAnswer;
        return true;
    }
    // Both names are recorded as passed in, then replaced. The answer is always a confirmation, so
    // a refusal seen in a test comes from the panel and not from here.
    bool AskPersonName(std::string& displayName, std::string& memberName) override
    {
        calls.push_back("person name " + displayName + " " + memberName);
        displayName = personAnswer.first;
        memberName = personAnswer.second;
        return true;
    }
    // No point on the screen counts as a drop target, and the question is not recorded.
    bool HitTestDropTarget(int, int) override { return false; }
    // Refuses each person after recording the member name, which sends the panel down its path for
    // people who could not be invited.
    bool DropPerson(CBuddyNode& person) override
    {
        calls.push_back("drop " + person.GetMemberName());
        return false;
    }
    void Alert(const std::string& soundFile, int blinks) override
    {
        calls.push_back("alert " + soundFile + " " + std::to_string(blinks));
    }
    // The command is recorded as its number, so reordering the enumeration would change the
    // recorded text.
    void RunMemberCommand(MemberCommand command, const std::string& memberName) override
    {
        calls.push_back("command " + std::to_string(int(command)) + " " + memberName);
    }

    // Grows through the whole test: Take() does not empty it, so tests compare it whole or look at
    // its last entry.
    std::vector<std::string> calls;
    AddResult addAnswer;
    bool addConfirmed = true;
    std::string groupAnswer;
    // Display name first, member name second.
    std::pair<std::string, std::string> personAnswer;
};

// The panel with its context menu read while the pop-up is open, then closed unchosen.
class MenuReadingPanel : public CBuddyPanel
{
public:
    using CBuddyPanel::CBuddyPanel;
    // Only the handle is kept here. The entries are read later, in OnEnterIdle, after the base
    // class has had its chance to set their state.
    void OnInitMenuPopup(win::CMenu* popup, win::UINT index, win::BOOL systemMenu) override
    {
        m_popup = popup ? popup->m_hMenu : nullptr;
        CBuddyPanel::OnInitMenuPopup(popup, index, systemMenu);
    }
    // Runs while the open menu waits for input, which is the one moment its final state can be
    // read from inside the modal loop. The early return ignores idle messages that come when no
    // pop-up is waiting to be read.
    void OnEnterIdle(win::UINT, win::CWnd*) override
    {
        if (!m_popup)
            return;
        // Starts afresh, so the text describes the latest menu only.
        menu.clear();
        // Entries are read by position because separators share the numbering. Separators are
        // skipped, and a greyed entry gets its mark, as in "Send message... ~ | Remove".
        for (int i = 0; i < win::GetMenuItemCount(m_popup); ++i) {
            char text[128] = {};
            win::GetMenuString(m_popup, i, text, sizeof text, win::MF_BYPOSITION);
            const win::UINT state = win::GetMenuState(m_popup, i, win::MF_BYPOSITION);
            if (!(state & win::MF_SEPARATOR))
                menu += std::string(menu.empty() ? "" : " | ") + text + ((state & win::MF_GRAYED) ? " ~" : "");
        }
        // Forgotten before the menu is closed, so a further idle message does not read it twice.
        // EndMenu then ends the modal loop; without it the right click that opened the menu would
        // not return to the test.
        m_popup = nullptr;
        win::EndMenu();
    }
    // The entries by text, " ~" after a greyed one.
    std::string menu;

private:
    // Set from the opening of a pop-up until it has been read, null otherwise.
    win::HMENU m_popup = nullptr;
};

// Puts a real frame around the panel, with a fake browser and recorded dialogs. A test usually
// builds the small list, may sign on to the test server, acts on the panel, and then compares
// rows, message boxes and status texts.
class BuddyPanelTest : public FrameTest
{
protected:
    // The order matters: the fake browser has to be in place, and the panel handed over, before
    // StartFrame builds the windows. The fixed size makes the layout repeatable, and the pump lets
    // the messages of showing the window run out.
    void SetUp() override
    {
        FrameTest::SetUp();
        win::browser::FakeWebBrowser::Install();
        panel = &buddyPanel;
        StartFrame();
        frame->MoveWindow(0, 0, 240, 420);
        frame->ShowWindow(win::SW_SHOW);
        win::test::PumpPending();
    }
    // The base class takes the frame down first, so the fake browser is still installed while the
    // windows that may use it go away.
    void TearDown() override
    {
        FrameTest::TearDown();
        win::browser::FakeWebBrowser::Uninstall();
    }
    // Friends (Ann, Bob, Cid) and Work (Dee).
    void SmallList()
    {
        friends = Group("Friends");
        ann = Person(friends, "Ann", "ann");
        bob = Person(friends, "Bob", "bob");
        cid = Person(friends, "Cid", "cid");
        work = Group("Work");
        dee = Person(work, "Dee", "dee");
        // Drops the records made while building the list, so that a test sees only what its own
        // steps cause.
        Take();
    }
    // The panel takes ownership of the node, so the plain pointer is fetched before the move. It
    // stays usable only as long as the node is in the list. The name serves as the member name
    // too.
    CBuddyNode* Group(const std::string& name)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, true, true);
        CBuddyNode* group = node.get();
        EXPECT_TRUE(buddyPanel.AddNode(std::move(node), nullptr, nullptr));
        return group;
    }
    // Works like Group, but under a parent, and counts the person for SignedOn, which waits for
    // that many reports. Persons should therefore be added through this helper.
    CBuddyNode* Person(CBuddyNode* group, const std::string& name, const std::string& member)
    {
        auto node = std::make_unique<CBuddyNode>(name, member, false, true);
        CBuddyNode* person = node.get();
        EXPECT_TRUE(buddyPanel.AddNode(std::move(node), group, nullptr));
        ++persons;
        return person;
    }
    // Looked up afresh on each call, because adding, moving or removing a node shifts the rows
    // below it.
    int Row(const CBuddyNode* node) { return buddyPanel.View().IndexOf(buddyPanel.View().FindItem(node)); }
    void Select(const CBuddyNode* node) { buddyPanel.View().SetCurSel(Row(node), false); }
    // Lists the rows as the view shows them, so the members of a closed group are missing here
    // though they are still in the tree.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (int i = 0; i < buddyPanel.View().GetItemCount(); ++i)
            out.push_back(buddyPanel.View().GetItem(i)->GetNode()->GetName());
        return out;
    }
    // The window's rectangle in the panel's own coordinates, to compare with layout numbers that
    // do not depend on where the frame stands.
    win::CRect InPanel(win::HWND window)
    {
        win::CRect r;
        win::GetWindowRect(window, &r);
        buddyPanel.ScreenToClient(&r);
        return r;
    }
    // TCM_SETCURSEL changes the tab without notifying the parent, so the notification a user's
    // click would cause is sent by hand. Without it the panel would not swap the list and the
    // browser.
    void ChooseTab(int index)
    {
        buddyPanel.Tabs().SendMessage(win::TCM_SETCURSEL, win::WPARAM(index), 0);
        win::NMHDR header{buddyPanel.Tabs().m_hWnd, win::UINT_PTR(CBuddyPanel::kTabs), win::TCN_SELCHANGE};
        buddyPanel.SendMessage(win::WM_NOTIFY, CBuddyPanel::kTabs, reinterpret_cast<win::LPARAM>(&header));
        win::test::PumpPending();
    }
    std::vector<std::string> Navigations()
    {
        // Before a browser has been made there is no fake to ask, and the result is simply empty.
        std::vector<std::string> out;
        if (auto* fake = win::browser::FakeWebBrowser::Latest())
            for (const auto& call : fake->calls())
                if (call.id == win::DISPID_NAVIGATE)
                    out.push_back(call.url);
        return out;
    }
    // The strip's reports: its texts of more than one word (not the current member's name nor
    // the connection's state).
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> out;
        // Position 7 is the first character behind "status ". A line "status Ann is online" has a
        // blank after that and is kept as "Ann is online"; "status joe" has none and is left out.
        for (const std::string& line : Lines("status "))
            if (line.find(' ', 7) != std::string::npos)
                out.push_back(line.substr(7));
        return out;
    }
    // Returns with the service up and its first answer already handled. Online flags set by hand
    // belong after this call, since that answer would clear them.
    void SignedOn()
    {
        ASSERT_EQ(frame->SignOn("joe@test", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        // The service's first answer names everyone offline; landing later it would undo what
        // the test sets up meanwhile.
        ASSERT_TRUE(Until([&] { return Reports().size() >= persons; }));
        Take();
    }

    // Declared before the panel because the panel is built from it, once as the dialogs and once
    // as the neighbours. Members go in reverse order, so it also outlives the panel.
    RecordingPanelParts parts;
    MenuReadingPanel buddyPanel{parts, parts};
    // How many persons Person() has added, which SignedOn uses as the number of reports to wait
    // for.
    size_t persons = 0;
    CBuddyNode *friends = nullptr, *ann = nullptr, *bob = nullptr, *cid = nullptr, *work = nullptr, *dee = nullptr;
};

TEST_F(BuddyPanelTest, TheTabsShowTheListOrTheBrowserOnThePageAndTheButtonsStandInARow)
{
    ASSERT_TRUE(buddyPanel.m_hWnd);
    win::CRect client, bar;
    frame->GetClientRect(&client);
    frame->GetStatusBar().GetWindowRect(&bar);
    const int frameHeight = client.Height();
    buddyPanel.GetClientRect(&client);
    // The buttons stand on the panel's bottom edge, and both the tabs and the page are measured
    // from this line.
    const int top = client.bottom - CBuddyPanel::kButtonHeight;
    EXPECT_EQ(client.Height(), frameHeight - (18 + 23 + bar.Height()))
        << "the panel fills the frame between the banner's place and the status bar";
    // Each button begins where the one before it ends: 13 + 40 = 53, and 53 + 62 = 115.
    const struct
    {
        int id, left, width;
    } buttons[] = {{CBuddyPanel::kAdd, 13, 40}, {CBuddyPanel::kSendIM, 53, 62}, {CBuddyPanel::kSearch, 115, 59}};
    for (const auto& b : buttons)
        EXPECT_EQ(InPanel(buddyPanel.Button(b.id).m_hWnd), win::CRect(b.left, top, b.left + b.width, client.bottom))
            << b.id;
    const win::CRect tabs(5, 0, client.right - 7, top - 6);
    EXPECT_EQ(InPanel(buddyPanel.Tabs().m_hWnd), tabs);
    // The page lies inside the tab control with 6 pixels free on the left and right, hence the 12
    // off the width. It starts 27 below the top and ends 9 above the bottom, hence the 36 off the
    // height.
    const win::CRect page(tabs.left + 6, tabs.top + 27, tabs.left + 6 + tabs.Width() - 12,
                          tabs.top + 27 + tabs.Height() - 36);
    EXPECT_EQ(InPanel(buddyPanel.View().m_hWnd), page);
    EXPECT_TRUE(buddyPanel.View().IsWindowVisible());
    EXPECT_FALSE(buddyPanel.BrowserWindow()) << "no browser before its tab is shown";
    EXPECT_TRUE(Navigations().empty());

    // The first showing of the tab makes the browser: the Connecting page, in memory, then the
    // server's page.
    buddyPanel.SetServerText("http://pages.example/start");
    ChooseTab(1);
    ASSERT_TRUE(buddyPanel.BrowserWindow());
    EXPECT_FALSE(buddyPanel.View().IsWindowVisible());
    EXPECT_EQ(InPanel(buddyPanel.BrowserWindow()), page);
    // Exactly two: setting the address while the list was showing must not have loaded anything by
    // itself.
    ASSERT_EQ(Navigations().size(), 2u);
    EXPECT_EQ(Navigations()[0].rfind("data:text/html,", 0), 0u);
    EXPECT_EQ(Navigations()[1], "http://pages.example/start");
    ChooseTab(0);
    EXPECT_TRUE(buddyPanel.View().IsWindowVisible());
    // The browser is kept when its tab is left, moved to an empty rectangle outside the panel. Its
    // window must still exist here to be measured.
    EXPECT_EQ(InPanel(buddyPanel.BrowserWindow()), win::CRect(-20, -20, -20, -20));
    // Signed on to a server that names no page: the tab says so, in a page of its own.
    buddyPanel.SetServerText("file:///etc/passwd");
    ChooseTab(1);
    // One more than before. The refused address leads to a page held in memory, and showing the
    // tab again does not repeat the Connecting page.
    ASSERT_EQ(Navigations().size(), 3u);
    EXPECT_EQ(Navigations()[2].rfind("data:text/html,", 0), 0u) << "no address but http and https is loaded";
    EXPECT_NE(Navigations()[2], Navigations()[0]) << "not the Connecting page";
    EXPECT_EQ(InPanel(buddyPanel.BrowserWindow()), page) << "the one browser shown again";
    // The page named while the tab shows (a sign-on that ends after the tab was chosen) shows at once.
    buddyPanel.SetServerText("https://pages.example/later");
    // The count rises without a tab being chosen, which sets this apart from the two addresses
    // given while the list was showing.
    ASSERT_EQ(Navigations().size(), 4u);
    EXPECT_EQ(Navigations()[3], "https://pages.example/later");
}

// The rows of a list read are made once, when the reading ends: also where the file breaks off
// and the read fails, the persons read so far show.
TEST_F(BuddyPanelTest, AListReadShowsItsRowsWhenTheReadingEndsAlsoWhereTheFileBreaksOff)
{
    struct Case
    {
        const char* what;
        const char* bytes;
        std::vector<std::string> rows;
    };
    // Both cases load into the same panel, and an import adds to what is there, so the second
    // case's rows begin with the first one's. Dee and Bob were read too but stay hidden in the
    // closed Work group. Ann may appear twice because the two entries are in different groups.
    const Case cases[] = {
        {"the list form, Work closed",
         "0\n[List]\nG Friends O\nB Ann ann\nG Work C\nB Dee dee\nB Bob bob\n",
         {"Friends", "Ann", "Work"}},
        {"the older form without its end line",
         "0\n[Buddies]\n1 0 1\nR r\n2 1 1\nG F O\n3 11 1\nB Ann ann\n",
         {"Friends", "Ann", "Work", "F", "Ann"}},
    };
    for (const auto& c : cases) {
        ListLineCursor reader(c.bytes);
        frame->GetBuddyManager().LoadFromReader(reader, /*import=*/true);
        // Compared without pumping messages first, so the rows have to be there when the load
        // returns.
        EXPECT_EQ(Rows(), c.rows) << c.what;
    }
}

TEST_F(BuddyPanelTest, AddingIsRefusedForATakenNameAndReportedOnlyWhileTheServiceIsDown)
{
    SmallList();
    // Makes the place of the new row visible: Eve must land straight behind Ann, not at the end of
    // Friends.
    Select(ann);
    // Down: the added person follows the current one and the strip names it.
    CBuddyNode* eve = Person(friends, "Eve", "eve");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Friends", "Ann", "Eve", "Bob", "Cid", "Work", "Dee"}));
    EXPECT_EQ(buddyPanel.GetCurrentNode(), eve);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Eve was added..."});
    Take();
    // The display name is new, yet "ANN" meets the existing "ann": the member name decides, and
    // its case does not count. Groups are held to the same rule.
    EXPECT_FALSE(buddyPanel.AddNode(std::make_unique<CBuddyNode>("Annie", "ANN", false, true), friends, nullptr));
    EXPECT_FALSE(buddyPanel.AddNode(std::make_unique<CBuddyNode>("Work", "work", true, true), nullptr, nullptr));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"This group already contains a member with this name",
                                                 "A group with this name already exists"}));
    // Two groups and five persons, Eve included; neither refused node left a row behind.
    EXPECT_EQ(Rows().size(), 7u);

    SignedOn();
    Person(work, "Fay", "fay");
    EXPECT_TRUE(Reports().empty()) << "nothing while the service is up";
}

TEST_F(BuddyPanelTest, TheAddSheetAddsWhatItWasToldOrAsksForAGroupFirst)
{
    SmallList();
    // Bob is current throughout, to show that the sheet's answer decides the place and not the
    // current row. Hal comes without a parent and is refused even though Bob's group could have
    // been used.
    Select(bob);
    struct Case
    {
        const char* what;
        IPanelDialogs::AddResult answer;
        std::vector<std::string> rows, boxes;
    } cases[] = {
        {"a person into Work", {false, "Gil", "gil", nullptr}, {}, {}},
        {"a person without a group", {false, "Hal", "hal", nullptr}, {}, {"Can not add new person.\nSelect group first"}},
        {"a group", {true, "Play", "Play", nullptr}, {}, {}},
    };
    // Filled in here because the group exists only once the list has been built, and the table
    // leaves its parent null.
    cases[0].answer.parent = work;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        parts.addAnswer = c.answer;
        Take();
        buddyPanel.SendMessage(win::WM_COMMAND, CBuddyPanel::kAdd, 0);
        // The button hands over no member name, so nothing follows the blank.
        EXPECT_EQ(parts.calls.back(), "add sheet ");
        EXPECT_EQ(Boxes(), c.boxes);
    }
    // Checked once after all cases, since each adds to the list the one before it left: Gil closes
    // Work, Play stands last, and Hal is nowhere.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Friends", "Ann", "Bob", "Cid", "Work", "Dee", "Gil", "Play"}));
}

TEST_F(BuddyPanelTest, RemovingAsksOnceForSeveralAndReportsEachOrAsksByKind)
{
    SmallList();
    std::vector<std::string> questions;
    // Answers Yes to each box and keeps its text, so the number and the wording of the questions
    // can both be checked.
    win::SetMessageBoxScript([&](const win::MessageBoxShown& shown) {
        questions.push_back(shown.text);
        return win::IDYES;
    });
    // Three marked: one question, one report per node.
    Select(bob);
    buddyPanel.View().ToggleMark(Row(cid));
    buddyPanel.View().ToggleMark(Row(dee));
    buddyPanel.RemoveSelected();
    EXPECT_EQ(questions, std::vector<std::string>{"Remove all selected people?\nIf you selected a group all people "
                                                  "in the group will be removed."});
    // Round brackets build three copies of the text, one for each node removed.
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "selected people removed..."));
    // Work stays although its last member is gone: emptying a group does not remove it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Friends", "Ann", "Work"}));
    // With the current row removed, the selection falls back to the first row.
    EXPECT_EQ(buddyPanel.View().GetCurSel(), 0);
    questions.clear();
    Take();
    // One: asked by its kind, with its name.
    Select(ann);
    buddyPanel.RemoveSelected();
    Select(work);
    buddyPanel.RemoveSelected();
    EXPECT_EQ(questions, (std::vector<std::string>{"Delete \"Ann\"?", "Delete \"Work\" group and all members?"}));
    // Work was already empty at this point, so its removal gives a single report.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Ann was removed...", "Work was removed..."}));
    EXPECT_EQ(Rows(), std::vector<std::string>{"Friends"});
}

TEST_F(BuddyPanelTest, RenamingAsksForNamesAndRefusesTakenOnes)
{
    SmallList();
    // No current row at all, in which case the panel explains itself and opens no dialog.
    buddyPanel.View().SetCurSel(-1, false);
    buddyPanel.RenameCurrent();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Please select person/group to rename"});
    Take();
    struct Case
    {
        CBuddyNode* node;
        std::string group;
        std::pair<std::string, std::string> person;
        std::string box;
        // The cases run in this order on one list, and each starts from the names the last one
        // left. The refused rename of Ann leaves her display name alone too, so "Annie" is not
        // half applied; the same display name goes through in the last case, where the member name
        // is left empty.
        std::string nameAfter;
    } cases[] = {
        {work, "Friends", {}, "Cannot rename to \"Friends\". The name you specified already exists", "Work"},
        {work, "Office", {}, "", "Office"},
        {ann, "", {"Annie", "bob"}, "The membername \"bob\" already exists in this group", "Ann"},
        {ann, "", {"Annie", ""}, "", "Annie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameAfter);
        parts.groupAnswer = c.group;
        parts.personAnswer = c.person;
        Select(c.node);
        buddyPanel.RenameCurrent();
        // An empty text in the table means that no box may appear, which is not the same as a box
        // without text.
        EXPECT_EQ(Boxes(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(c.node->GetName(), c.nameAfter);
        // A rename, whether done or refused, must not move the selection.
        EXPECT_EQ(buddyPanel.GetCurrentNode(), c.node);
        Take();
    }
    // The dialog's empty member name was replaced by "Ann", the display name before the rename,
    // which is stored in lower case as "ann".
    EXPECT_EQ(ann->GetMemberName(), "ann") << "an empty member name became the old display name, normalised";
}

TEST_F(BuddyPanelTest, ADropIntoAGroupHoldingTheMemberIsRefused)
{
    SmallList();
    // The same member may stand in two groups under different display names, so this is accepted.
    // It then blocks Bob's move, because Work already holds "bob".
    Person(work, "Bobby", "bob");
    Take();
    buddyPanel.MovePerson(*bob, *work);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"This group already contains a member with this name"});
    // The refusal has to come before the node is taken out of its old group; otherwise Bob would
    // be lost from Friends.
    EXPECT_EQ(bob->GetParent(), friends);
    // Cid dragged onto Dee lands after Dee, in Work.
    CBuddyListView& view = buddyPanel.View();
    // A full drag through the view: pressed on Cid, moved 40 pixels down to Dee, released there.
    // The rows are looked up before each step because the drop changes them.
    view.ButtonDown(Row(cid), 20, 5, false, false, false);
    view.PointerMoved(Row(dee), 20, 45);
    view.ButtonUp(Row(dee), 20, 45, false, false);
    EXPECT_EQ(cid->GetParent(), work);
    // Cid comes between Dee and Bobby, so the drop places him behind the row he was let go on and
    // not at the group's end.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Friends", "Ann", "Bob", "Work", "Dee", "Cid", "Bobby"}));
}

TEST_F(BuddyPanelTest, PersonsDroppedOnAnotherWindowGoToItsDropHandlingOrAreReportedUninvited)
{
    SmallList();
    CBuddyListView& view = buddyPanel.View();
    view.ButtonDown(Row(ann), 20, 5, false, false, false);
    // The pointer leaves the list, so the release is judged by the neighbours and not by the rows.
    view.PointerMovedOutside(400, 400, true);
    view.ButtonUpOutside(true);
    // The person was offered once by member name. The recording neighbour declined, and that
    // refusal is what brings up the box.
    EXPECT_EQ(parts.calls, std::vector<std::string>{"drop ann"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Users must be online to be invited to a conference."});
}

TEST_F(BuddyPanelTest, ADoubleClickMessagesAnOnlinePersonOrSaysTheOfflineOneIsNotOnline)
{
    SmallList();
    SignedOn();
    // Set after signing on, since the service's first answer has put everyone offline. Bob is left
    // that way for the other half of the test.
    ann->SetOnline(true);
    ann->SetNumber(7);
    buddyPanel.View().DoubleClick(Row(bob));
    buddyPanel.View().DoubleClick(Row(ann));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Bob is not online right now."});
    // The message window is asked for with the person's number, display name and member name.
    // Bob's double click must add no line of its own.
    EXPECT_EQ(Lines("im "), std::vector<std::string>{"im 7 'Ann' 'ann'"});
}

TEST_F(BuddyPanelTest, TextDroppedFromAnotherProgramAddsThePersonItNames)
{
    SmallList();
    struct Case
    {
        // The cases build on each other: Eve is added by the first and must stay the only
        // addition. The second names a person but has no current row to place her by, and the
        // third names nobody.
        const char* text;
        bool current;
        std::vector<std::string> rows;
    } cases[] = {
        {"hello to:Eve", true, {"Friends", "Ann", "Eve", "Bob", "Cid", "Work", "Dee"}},
        {"hello to:Fay", false, {"Friends", "Ann", "Eve", "Bob", "Cid", "Work", "Dee"}},
        {"to:", true, {"Friends", "Ann", "Eve", "Bob", "Cid", "Work", "Dee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.current)
            Select(ann);
        else
            buddyPanel.View().SetCurSel(-1, false);
        buddyPanel.View().TextDropped(c.text);
        EXPECT_EQ(Rows(), c.rows);
    }
    Select(ann);
    // The current row is valid here, so the length of the name is the only reason left to refuse
    // it.
    buddyPanel.View().TextDropped("to:" + std::string(65, 'x'));
    EXPECT_EQ(Rows().size(), 7u) << "longer than a member name";
}

TEST_F(BuddyPanelTest, AHandOverOpensTheAddSheetOnceItsMessageIsAnswered)
{
    SmallList();
    // The sheet counts as cancelled, so the test is about when it opens and nothing is added to
    // the list.
    parts.addConfirmed = false;
    buddyPanel.AddPersonOrGroup("Ann");
    EXPECT_TRUE(parts.calls.empty()) << "not inside the hand-over's message";
    // The request was only queued, and pumping the queue is what opens the sheet. The caller who
    // handed the name over has its answer by then and is not held up by a modal dialog.
    win::test::PumpPending();
    EXPECT_EQ(parts.calls, std::vector<std::string>{"add sheet Ann"});
}

TEST_F(BuddyPanelTest, PresenceReachesTheStripAndTheButtonsFollowTheCanMessageFlag)
{
    SmallList();
    SignedOn();
    ann->SetOnline(true);
    // The alerts as the member's settings ask: a sound and blinking for arrivals only.
    CIniSettings alerts(home.path() + "/");
    alerts.SetPeopleEntryAlertFile("arrive.wav");
    alerts.SetBlinkOnPeopleEntry(1);
    alerts.SetPeopleExitAlertFile("");
    alerts.SetBlinkOnPeopleExit(0);
    frame->GetBuddyManager().AttachSettings(&alerts);
    // Three different paths: Ann arrives with a name, Bob leaves, and "zed" arrives without a
    // display name.
    buddyPanel.ShowPresence("ann", true, "Ann");
    buddyPanel.ShowPresence("bob", false, "Bob");
    buddyPanel.ShowPresence("zed", true, "");
    // The manager was given a pointer to a local object, so the fixture's settings go back in
    // before that object is gone.
    frame->GetBuddyManager().AttachSettings(settings);
    // Without a display name there is no text for the strip, so "zed" is missing here.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Ann is online", "Bob is offline"}));
    // The two alerts come from Ann and "zed"; Bob's leaving has neither a sound nor blinking set
    // and raises none. The blink setting of 1 arrives as 2.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"alert arrive.wav 2", "alert arrive.wav 2"}));
    struct Case
    {
        CBuddyNode* node;
        bool marks;
        // The marked case has to come last, because the loop never takes the mark off again. It
        // shows that an online person cannot be messaged while others are marked.
        int state;
    } cases[] = {{ann, false, CHoverButton::kNormal},
                 {bob, false, CHoverButton::kDisabled},
                 {friends, false, CHoverButton::kDisabled},
                 {ann, true, CHoverButton::kDisabled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->GetName() + (c.marks ? " with marks" : ""));
        Select(c.node);
        if (c.marks)
            buddyPanel.View().ToggleMark(Row(cid));
        // Called after the mark is set, so the flag is worked out with the mark in place and both
        // buttons are brought up to date from it.
        buddyPanel.SelectionChanged(c.node, false);
        EXPECT_EQ(buddyPanel.CanMessage(), c.state == CHoverButton::kNormal);
        EXPECT_EQ(buddyPanel.Button(CBuddyPanel::kSendIM).GetState(), c.state);
        EXPECT_EQ(buddyPanel.Button(CBuddyPanel::kSearch).GetState(), c.state);
    }
}

TEST_F(BuddyPanelTest, SearchLooksAnOnlinePersonUpOnTheServerOrAsksForOne)
{
    SmallList();
    SignedOn();
    // A group can never be looked up, so the panel answers by itself without asking the server.
    Select(friends);
    buddyPanel.SendMessage(win::WM_COMMAND, CBuddyPanel::kSearch, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Please select a buddy that is online from the list before looking up a profile!"});
    Take();
    // Only the local flag is set. It is enough to let the request out, while the server still
    // knows nothing of her.
    ann->SetOnline(true);
    Select(ann);
    buddyPanel.SendMessage(win::WM_COMMAND, CBuddyPanel::kSearch, 0);
    // The server looked for ann, who is in no place of it, and said so.
    ASSERT_TRUE(Until([&] { return !Boxes().empty(); }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Could not find: ann\nUser is not on line!"});
}

TEST_F(BuddyPanelTest, ARightClickOpensTheMenuOfItsItemWhoseCommandsActOnlyOnThatNode)
{
    SmallList();
    SignedOn();
    ann->SetOnline(true);
    Select(cid);
    CBuddyListView& view = buddyPanel.View();
    // An unmarked person becomes current first.
    view.RightButtonDown(Row(ann), 30, 5);
    EXPECT_EQ(buddyPanel.GetCurrentNode(), ann);
    EXPECT_EQ(buddyPanel.menu, "Send message... | Conference... ~ | &View member profile | View More Info | &Goto Room | "
                               "Edit name... | Remove | &Member Directory | &Launch Raruviz");
    // Among other marks the marks stay and renaming is greyed.
    view.ToggleMark(Row(bob));
    view.RightButtonDown(Row(bob), 30, 5);
    // Ann, who was current, and Bob. Right-clicking a row that is already marked must not reduce
    // the selection to that row.
    EXPECT_EQ(view.GetMarked().size(), 2u);
    EXPECT_EQ(buddyPanel.menu, "Send message... ~ | Conference... ~ | &View member profile ~ | View More Info | "
                               "&Goto Room ~ | Edit name... ~ | Remove | &Member Directory | &Launch Raruviz");
    // Work is not among the marks, so its menu is the one for a single group, with nothing greyed.
    view.RightButtonDown(Row(work), 30, 5);
    EXPECT_EQ(buddyPanel.menu, "Add... | Conference... | Edit name... | Remove | &Member Directory | &Launch Raruviz");
    // The menu was opened for Work: with Dee current its rename does nothing, with Work it asks.
    Select(dee);
    // The rename command sent directly, as if chosen from the menu. The panel remembers the node
    // the menu was opened for and compares it with the current one, so the command cannot hit a
    // different row.
    buddyPanel.SendMessage(win::WM_COMMAND, 32800, 0);
    EXPECT_TRUE(parts.calls.empty());
    Select(work);
    parts.groupAnswer = "Office";
    buddyPanel.SendMessage(win::WM_COMMAND, 32800, 0);
    // The recorded name is the one before the change, which shows that the dialog was opened for
    // Work.
    EXPECT_EQ(parts.calls, std::vector<std::string>{"group name Work"});
}

TEST_F(BuddyPanelTest, TheContextMenusStateFollowsTheMarksAndARunningChatClient)
{
    SmallList();
    Select(ann);
    // A person who is merely current does not count as marked beside herself.
    EXPECT_FALSE(buddyPanel.MenuStateFor(*ann).othersMarked);
    buddyPanel.View().ToggleMark(Row(bob));
    EXPECT_TRUE(buddyPanel.MenuStateFor(*ann).othersMarked);
    EXPECT_FALSE(buddyPanel.MenuStateFor(*ann).chatClientRunning);
    win::WNDCLASS chatClass{};
    chatClass.lpfnWndProc = win::DefWindowProc;
    chatClass.lpszClassName = "ZXFrame";
    win::RegisterClass(&chatClass);
    const win::HWND chat =
        win::CreateWindowEx(0, "ZXFrame", "", win::WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(buddyPanel.MenuStateFor(*ann).chatClientRunning);
    // Removed again so that later tests in this process do not find a running client.
    win::DestroyWindow(chat);
}

TEST_F(BuddyPanelTest, ABuddyWhoSignsOnTurnsBlueAndTheStripSaysSoAndThePanelIsSavedAsAPicture)
{
    SmallList();
    CBuddyNode* play = Group("Play");
    // The name is passed as the member name too. It is stored in lower case, which is why the
    // server's "gil" finds the node made from "Gil".
    for (const char* name : {"Eve", "Fay", "Gil", "Hal"})
        Person(play, name, name);
    SignedOn();
    // The sign-on happens on the server's side and reaches the panel through the service, unlike
    // the tests that set the flag directly.
    places->model()->buddyList().play("ann", 7);
    places->model()->buddyList().play("gil", 8);
    // The news comes in later and for each person separately, so both are awaited before the strip
    // is read.
    ASSERT_TRUE(Until([&] { return ann->IsOnline() && play->FindByMember("gil", CBuddyNode::PersonKind)->IsOnline(); }));
    win::test::PumpPending();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Ann is online", "Gil is online"}));
    // Puts the current row elsewhere, so that Ann's and Bob's rows differ only in being online.
    Select(dee);
    // Paints at once; the pixels read below would otherwise be those from before the change.
    buddyPanel.View().UpdateWindow();
    win::test::PumpPending();
    // Ann's row shows her name in the online blue; Bob's has none of it.
    CBuddyListCtrl& list = buddyPanel.View().List();
    // Walks down the list's window, asks for each height which row lies there, and searches the
    // first 120 pixels of the matching lines. The mask leaves the three colour bytes for the
    // comparison, and both loops stop at the first hit.
    const auto rowHasColour = [&](int row, win::COLORREF colour) {
        win::HDC dc = win::GetDC(list.m_hWnd);
        bool found = false;
        const int height = list.GetRowHeight();
        for (int y = 0; y < 400 && !found; ++y)
            if (ListRowAt(y, height / 3, height, buddyPanel.View().GetFirstRow(), buddyPanel.View().GetItemCount()) ==
                row)
                for (int x = 0; x < 120 && !found; ++x)
                    found = (win::GetPixel(dc, x, y) & 0xFFFFFF) == colour;
        win::ReleaseDC(list.m_hWnd, dc);
        return found;
    };
    // Checked against Bob as well, since a colour found in every row would prove nothing.
    EXPECT_TRUE(rowHasColour(Row(ann), CBuddyListView::kOnlineText));
    EXPECT_FALSE(rowHasColour(Row(bob), CBuddyListView::kOnlineText));
    const std::string path = std::string(ZX_TEST_OUTPUT) + "/kesto-panel.png";
    // Only the saving is tested. The picture itself is for looking at and is compared with
    // nothing.
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(frame->m_hWnd, path));
}

} // namespace

namespace {

TEST_F(BuddyPanelTest, TheFramesListCommandsActOnTheCurrentRowAndReadItsState)
{
    SmallList();
    ann->SetOnline(true);
    Select(ann);
    // A snapshot, so it has to be fetched again after the current row changes, as is done below
    // for the group.
    PanelCommandState state = buddyPanel.CommandState();
    EXPECT_TRUE(state.exists);
    EXPECT_EQ(state.current, PanelCommandState::Item::Person);
    EXPECT_TRUE(state.currentOnline);
    EXPECT_EQ(state.currentMember, "ann");
    EXPECT_FALSE(state.othersMarked);
    // The keys' Up and Down move the current row, stopping at either end.
    buddyPanel.RunListCommand(IFramePanel::ListCommand::SelectionDown);
    EXPECT_EQ(buddyPanel.GetCurrentNode(), bob);
    buddyPanel.RunListCommand(IFramePanel::ListCommand::SelectionUp);
    // Twice from Bob: past Ann to Friends, the first row. The third step then has nowhere to go
    // and must leave it there.
    buddyPanel.RunListCommand(IFramePanel::ListCommand::SelectionUp);
    EXPECT_EQ(buddyPanel.GetCurrentNode(), friends);
    buddyPanel.RunListCommand(IFramePanel::ListCommand::SelectionUp);
    EXPECT_EQ(buddyPanel.GetCurrentNode(), friends);
    state = buddyPanel.CommandState();
    EXPECT_EQ(state.current, PanelCommandState::Item::Group);
    // A group has a member name too, its own name in lower case.
    EXPECT_EQ(state.currentMember, "friends");
    // Marks beside the current row.
    Select(bob);
    buddyPanel.View().ToggleMark(Row(cid));
    EXPECT_TRUE(buddyPanel.CommandState().othersMarked);
    // Add opens the sheet with no member.
    parts.addConfirmed = false;
    buddyPanel.RunListCommand(IFramePanel::ListCommand::Add);
    EXPECT_EQ(parts.calls, std::vector<std::string>{"add sheet "});
}

TEST_F(BuddyPanelTest, WithoutItsWindowThePanelOffersNothing)
{
    // The panel object lives on without its window, so the calls that follow must still work on
    // it.
    buddyPanel.DestroyWindow();
    EXPECT_FALSE(buddyPanel.CommandState().exists);
    buddyPanel.RunListCommand(IFramePanel::ListCommand::Add);
    // The command is dropped before any dialog is opened.
    EXPECT_TRUE(parts.calls.empty());
}

} // namespace
