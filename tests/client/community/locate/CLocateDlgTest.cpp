// Locate over a recording site: what a search sends and refuses, which answers it takes and how
// it unfolds, Stop and New Search, the layout as the window shrinks, the buttons a found member
// gets, and the found member's commands from the buttons and the context menu.

#include "client/community/locate/CLocateDlg.h"
#include "client/core/commands/CommandIds.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/locate/LocateTestKit.h"
#include "tests/client/room/FakeRoomApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace locatetest {
namespace {

// Taken from the range above WM_USER, which Windows leaves to a window class's own messages.
constexpr win::UINT kWmEndMenu = win::WM_USER + 40;

// Opens the Locate window for each test over a site that records calls, and drives it through real
// window messages as well as direct calls to its handlers. Tests usually search, hand in an answer
// under the current request number, and then read the controls or the site's calls.
class CLocateDlgTest : public community_test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The context menu's loop ends at a message posted before it opens.
        menuEnder.on = [](win::HWND, win::UINT m, win::WPARAM, win::LPARAM, bool& handled) {
            if (m == kWmEndMenu) {
                // EndMenu closes the menu of the calling thread, so it works from this window
                // although the menu belongs to the dialog.
                win::EndMenu();
                handled = true;
            }
            return win::LRESULT(0);
        };
        ender = win::test::Make(&menuEnder, win::WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
        CLocateDlg::Show(site, site, app, site, site.commands);
        dialog = CLocateDlg::Open();
        // A fatal failure here keeps the test body from running, so the tests can use the pointer
        // without checking it.
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        CLocateDlg::End();
        // Lets messages still queued after the close be handled while the helper window and the
        // fixture's members exist.
        win::test::Pump();
        win::DestroyWindow(ender);
        ScreenTest::TearDown();
    }

    win::HWND Item(int id) const { return win::GetDlgItem(dialog->m_hWnd, id); }
    bool Enabled(int id) const { return win::IsWindowEnabled(Item(id)); }
    bool Visible(int id) const { return win::IsWindowVisible(Item(id)); }
    std::string Text(int id) const
    {
        char text[128] = {};
        win::GetWindowText(Item(id), text, int(sizeof text));
        return text;
    }
    void Press(int id)
    {
        // BM_CLICK is handled before SendMessage returns; the pump then delivers whatever the
        // click posted.
        win::SendMessage(Item(id), win::BM_CLICK, 0, 0);
        win::test::Pump();
    }
    void Search(const std::string& text)
    {
        win::SetWindowText(Item(CLocateDlg::kSearchText), text.c_str());
        Press(CLocateDlg::kLocate);
    }
    // Searches and answers with the members.
    void Answer(const std::vector<MemberLocation>& members)
    {
        // Any text of 1 to 60 bytes would do; it has to pass the length check so that a request is
        // running.
        Search("m");
        Found found(members);
        // The answer must carry the number of the running request, because the dialog refuses
        // others. A failed assertion leaves this helper but not the calling test.
        ASSERT_TRUE(dialog->OnSearchResult(dialog->RequestId(), found.list));
    }
    int WindowHeight() const
    {
        win::RECT r{};
        win::GetWindowRect(dialog->m_hWnd, &r);
        return r.bottom - r.top;
    }
    bool Sizable() const
    {
        // The thick frame is the style that lets the user drag a window's border, so it shows
        // whether the dialog may be resized.
        return (win::GetWindowLong(dialog->m_hWnd, win::GWL_STYLE) & win::WS_THICKFRAME) != 0;
    }
    // Reads the rows back in display order, as the name and the text of the location column.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->List().GetItemCount(); ++i) {
            const ZxMemberLocation& m = *dialog->List().Member(i);
            rows.push_back(m.name() + " | " + dialog->List().CellText(m, CLocateList::kLocationColumn));
        }
        return rows;
    }
    void RightClick(int row)
    {
        // The message has to be queued first: opening the menu does not return until the menu
        // closes, so a later line could not end it. The menu's own message loop delivers it to the
        // helper window, which closes the menu.
        win::PostMessage(ender, kWmEndMenu, 0, 0);
        dialog->List().OnItemRightClick(const_cast<ZxMemberLocation*>(dialog->List().Member(row)), 5, 5);
        win::test::Pump();
    }
    void Command(win::UINT id)
    {
        // A menu choice arrives the same way, with the command in wParam and no control handle in
        // lParam, so the tests can pick a command without the menu being on screen.
        win::SendMessage(dialog->m_hWnd, win::WM_COMMAND, id, 0);
        win::test::Pump();
    }

    // Compiled when the fixture is constructed, before SetUp opens the dialog, and kept until
    // after TearDown has closed it.
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/Locate.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/Menus.zxr\"\ninclude \"" ZX_SOURCE_DIR "/resources/PeopleArea.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/platform/framework/Framework.zxr\"\n")};
    // The helper window calls into this object, so the object has to outlive it; TearDown destroys
    // the window before the members go.
    win::test::Behaviour menuEnder{"menu ender"};
    win::HWND ender = nullptr;
    RecordingLocateSite site;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    // Not owned by the fixture. A test whose command closes the window goes on with a saved window
    // handle and Open() instead of this pointer.
    CLocateDlg* dialog = nullptr;
};

// The limits are tried from outside and from the edge: 0 and 61 bytes start no request and leave
// Locate enabled, while 60 bytes start one.
TEST_F(CLocateDlgTest, SixtyBytesAreSearchedSixtyOneAndNoneAreRefused)
{
    Search("");
    Search(std::string(61, 'x'));
    EXPECT_TRUE(Enabled(CLocateDlg::kLocate));
    EXPECT_FALSE(Enabled(CLocateDlg::kStop));
    win::SendMessage(Item(CLocateDlg::kCaseSensitive), win::BM_CLICK, 0, 0);
    Search(std::string(60, 'x'));
    // Each refusal has its own box, 220 for the empty text and 61266 for the long one. The last
    // call shows the single ticked option as 10.
    EXPECT_EQ(site.calls, (std::vector<std::string>{"info 220", "message 61266",
                                                    "search " + std::string(60, 'x') + " 10"}));
    EXPECT_FALSE(Enabled(CLocateDlg::kLocate));
    EXPECT_TRUE(Enabled(CLocateDlg::kStop));
    // The list is disabled while the search runs.
    EXPECT_FALSE(win::IsWindowEnabled(dialog->List().m_hWnd));
}

TEST_F(CLocateDlgTest, TheFirstAnswerUnfoldsTheWindowAndListsTheMembersInOrder)
{
    const int collapsed = WindowHeight();
    EXPECT_EQ(collapsed, dialog->CollapsedHeight());
    EXPECT_FALSE(Sizable());
    // The empty address puts this member in no place; its row then shows "Community lobby".
    MemberLocation nowhere = Member(3, "teo", "");
    Answer({Member(2, "Mira"), nowhere});
    EXPECT_TRUE(dialog->Expanded());
    EXPECT_TRUE(Sizable());
    EXPECT_EQ(WindowHeight(), dialog->ExpandedHeight());
    // The unfolded window is two and a third times the folded height, with the third rounded down:
    // 100 would give 33 + 200 = 233.
    EXPECT_EQ(dialog->ExpandedHeight(), dialog->CollapsedHeight() / 3 + 2 * dialog->CollapsedHeight());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mira | http://chat.example/lobby.htm", "teo | Community lobby"}));
    EXPECT_EQ(dialog->StatusBar().paneText, "2 user[s] found.");
    // The first row is selected without a click, which is why the buttons checked next are already
    // enabled.
    EXPECT_EQ(dialog->List().GetSelectedIndex(), 0);
    EXPECT_TRUE(Enabled(CLocateDlg::kGoToPlace));
    EXPECT_TRUE(Enabled(CLocateDlg::kLocate));
    EXPECT_FALSE(Enabled(CLocateDlg::kStop));
    // A member in no place has nowhere to go.
    dialog->List().SetSelection(1);
    // The handler gets no item, so the buttons have to follow the list's selection, which was just
    // moved to teo.
    dialog->List().OnItemClick(nullptr, 0, 0);
    EXPECT_FALSE(Enabled(CLocateDlg::kGoToPlace));
}

TEST_F(CLocateDlgTest, AnEmptyAnswerSaysSoAndGivesTheFocusBack)
{
    Answer({});
    EXPECT_EQ(dialog->StatusBar().paneText, "0 user[s] found.");
    // The focus returns to the search text, so another name can be typed at once.
    EXPECT_EQ(win::GetFocus(), Item(CLocateDlg::kSearchText));
    for (int id : {CLocateDlg::kSendIm, CLocateDlg::kGoToPlace, CLocateDlg::kViewIdentity})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(CLocateDlgTest, AnswersAfterStopNewSearchOrToAnotherRequestAreNotShown)
{
    Found found({Member(2, "Mira")});
    Search("mira");
    // Saved before Stop, so the same number can be offered once while it is out of date.
    const uint32_t request = dialog->RequestId();
    // Refused because of its number alone, since the search is still running.
    EXPECT_FALSE(dialog->OnSearchResult(request + 1, found.list));
    Press(CLocateDlg::kStop);
    EXPECT_EQ(dialog->StatusBar().paneText, "search stopped");
    EXPECT_FALSE(dialog->OnSearchResult(request, found.list));

    Search("mira");
    // Makes the site answer no to the question New Search asks, which has to leave the running
    // request as it was.
    site.answerOk = false;
    Press(CLocateDlg::kNewSearch);
    EXPECT_NE(dialog->RequestId(), 0u); // the question was cancelled
    site.answerOk = true;
    Press(CLocateDlg::kNewSearch);
    // With New Search confirmed, a late answer must neither fill the list nor unfold the window.
    EXPECT_FALSE(dialog->OnSearchResult(request + 1, found.list));
    EXPECT_EQ(dialog->List().GetItemCount(), 0);
    EXPECT_FALSE(dialog->Expanded());
}

TEST_F(CLocateDlgTest, NewSearchFoldsAndClears)
{
    // Ticked beforehand so that the last check can see New Search clear it.
    win::SendMessage(Item(CLocateDlg::kExactMatch), win::BM_CLICK, 0, 0);
    Answer({Member(2, "Mira")});
    Press(CLocateDlg::kNewSearch);
    // The question is the last call recorded, so folding and clearing add nothing to the site's
    // calls.
    EXPECT_EQ(site.calls.back(), "ask 249 443");
    EXPECT_FALSE(dialog->Expanded());
    EXPECT_FALSE(Sizable());
    EXPECT_EQ(WindowHeight(), dialog->CollapsedHeight());
    EXPECT_EQ(dialog->List().GetItemCount(), 0);
    EXPECT_FALSE(win::IsWindowVisible(dialog->StatusBar().m_hWnd));
    EXPECT_EQ(Text(CLocateDlg::kSearchText), "");
    EXPECT_EQ(win::SendMessage(Item(CLocateDlg::kExactMatch), win::BM_GETCHECK, 0, 0), 0);
}

TEST_F(CLocateDlgTest, ShrinkingHidesTheButtonsThenTheStatusBar)
{
    Answer({Member(2, "Mira")});
    win::RECT button{};
    win::GetWindowRect(Item(CLocateDlg::kGoToPlace), &button);
    // The limits depend on the button's height, so it is measured from the window instead of being
    // written as a number.
    const int h = button.bottom - button.top;
    struct Case { int clientHeight; bool buttons; bool statusBar; };
    // Above the status bar's height the buttons need four button heights and 41 pixels; one pixel
    // less hides them. With a height of 23 that is 133 shown and 132 hidden. At 19 the status bar
    // goes too.
    const Case cases[] = {
        {CLocateDlg::kStatusBarHeight + 4 * h + 41, true, true},
        {CLocateDlg::kStatusBarHeight + 4 * h + 40, false, true},
        {CLocateDlg::kStatusBarHeight + 4 * h + 19, false, false},
    };
    for (const auto& c : cases) {
        // The message is sent by hand with the client height in the high word, so the layout sees
        // exact heights without the window being dragged.
        win::SendMessage(dialog->m_hWnd, win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(300, c.clientHeight));
        for (int id : {CLocateDlg::kSendIm, CLocateDlg::kGoToPlace, CLocateDlg::kViewIdentity})
            EXPECT_EQ(Visible(id), c.buttons) << c.clientHeight << " " << id;
        EXPECT_EQ(win::IsWindowVisible(dialog->StatusBar().m_hWnd) != 0, c.statusBar) << c.clientHeight;
    }
}

// Three members cover the button states: one in an auditorium's audience, one seated in a row of
// the same place, and one whose address is a local file.
TEST_F(CLocateDlgTest, TheSelectedMembersPlaceDecidesTheButtons)
{
    MemberLocation audience = Member(2, "Ann", "http://chat.example/hall.htm");
    audience.placeType = TypeWord::Auditorium;
    audience.groupType = TypeWord::List1;
    // Copied so that the two share the place and differ in who they are and in their group; the
    // different buttons then come from the group.
    MemberLocation seated = audience;
    seated.id = 3;
    seated.name = "Bob";
    seated.groupType = TypeWord::Row;
    seated.groupName = "Row 3";
    seated.groupId = 0x405;
    seated.inGroup = 1;
    MemberLocation file = Member(4, "Cy", "file:///tmp/x.htm");
    Answer({audience, seated, file});
    struct Case { int row; bool sendIm; bool goTo; const char* caption; };
    // The audience member can be followed but not written to. The seated one can be written to,
    // and the place button becomes "Join Row". The member at a file address can be written to but
    // offers no place to go to.
    const Case cases[] = {{0, false, true, "Go to Place"}, {1, true, true, "Join Row"}, {2, true, false, "Go to Place"}};
    for (const auto& c : cases) {
        dialog->List().SetSelection(c.row);
        dialog->List().OnItemClick(nullptr, 0, 0);
        EXPECT_EQ(Enabled(CLocateDlg::kSendIm), c.sendIm) << c.row;
        EXPECT_EQ(Enabled(CLocateDlg::kGoToPlace), c.goTo) << c.row;
        EXPECT_EQ(Text(CLocateDlg::kGoToPlace), c.caption) << c.row;
    }
    // A seated member's location has the row's name added behind the address.
    EXPECT_EQ(Rows()[1], "Bob | http://chat.example/hall.htm : Row 3");
}

TEST_F(CLocateDlgTest, ASecondLocateCommandRaisesTheSameWindow)
{
    const win::HWND first = dialog->m_hWnd;
    // Called with the window still open, this must reuse it; both the object and its handle are
    // compared.
    CLocateDlg::Show(site, site, app, site, site.commands);
    EXPECT_EQ(CLocateDlg::Open(), dialog);
    EXPECT_EQ(CLocateDlg::Open()->m_hWnd, first);
}

TEST_F(CLocateDlgTest, GoToPlaceCarriesThePlanOutAndCloses)
{
    Answer({Member(2, "Mira", "chat.example/other.htm")});
    // The handle is kept because the button closes the window, after which the dialog pointer
    // should not be used.
    const win::HWND window = dialog->m_hWnd;
    Press(CLocateDlg::kGoToPlace);
    EXPECT_EQ(site.calls.back(), "activate main");
    // Next to last in the record: the place is opened first and the main window is activated after
    // it.
    EXPECT_EQ(site.calls[site.calls.size() - 2], "go http://chat.example/other.htm open");
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(CLocateDlg::Open(), nullptr);
}

TEST_F(CLocateDlgTest, TheFoundMembersCommandsReachTheApplication)
{
    // Carries the user's own id, so the same commands can be tried on oneself: adding to the buddy
    // list does nothing, and editing the identity is available.
    MemberLocation own = Member(kOwnId, "Runner");
    Answer({Member(2, "Mira"), own});
    auto& commands = site.commands;
    struct Case { int row; win::UINT command; std::vector<std::string> calls; };
    // The order matters for the first two cases: the first ignores Mira and uploads the list, and
    // the second finds her ignored and sends 0 to lift it. A call wraps its work in "modal 1" and
    // "modal 0" before the voice call goes out.
    const Case cases[] = {
        {0, kCmdMemberIgnore, {"IgnoreMember 2 1 Mira", "UploadIgnoreList Mira"}},
        {0, kCmdMemberIgnore, {"IgnoreMember 2 0 Mira"}}, // ignored now: no upload
        {0, kCmdMemberAddToBuddyList, {"AddToBuddyList Mira"}},
        {1, kCmdMemberAddToBuddyList, {}},
        {0, kCmdMemberCall, {"modal 1", "MakeCall Mira", "modal 0", "VoiceCall 2 Mira"}},
        {0, kCmdMemberGag, {"Duration 1 forever"}}, // network 1: forever only
        {0, kCmdMemberSendIm, {"ShowIm 2 Mira's"}},
        {1, kCmdEditIdentity, {"OnIdentity"}},
    };
    for (const auto& c : cases) {
        // Opening the menu on the row picks the member that the command sent afterwards acts on.
        RightClick(c.row);
        // Throws away anything recorded while the menu was open, so the comparison covers the
        // command alone.
        commands.Take();
        Command(c.command);
        EXPECT_EQ(commands.Take(), c.calls) << c.row << " " << c.command;
        // The recording site does not change its ignored set from the command itself, so the test
        // does it, and the next case then sees member 2 as ignored.
        if (c.command == kCmdMemberIgnore)
            site.ignored.insert(2);
    }
    // The buttons act on the selected row.
    dialog->List().SetSelection(0);
    // The last case worked on row 1, so the selection is put back to row 0 first; the recorded
    // name shows that the button follows it.
    Press(CLocateDlg::kViewIdentity);
    EXPECT_EQ(site.calls.back(), "identity Mira 1");
}

} // namespace
} // namespace locatetest
