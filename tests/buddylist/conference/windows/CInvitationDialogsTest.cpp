// The invitation dialogs, headless: an invitation from a member (caption, Join while the service
// is down and up, Respond, Cancel) and the invitation to a conference (one at a time, its names
// from the frame or empty, the title for new conferences only, the length limits, OK for a new
// and an existing conference, Cancel).

#include "buddylist/conference/windows/BesidePlacement.h"
#include "buddylist/conference/windows/CInviteFromDlg.h"
#include "buddylist/conference/windows/CInviteToConfDlg.h"
#include "buddylist/conference/windows/ConfWindowFactory.h"

#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/conference/windows/ConfTestDoubles.h"
#include "tests/platform/controls/ControlsTestSupport.h"

namespace win::test {
namespace {

const std::string kDown = "Conference service is temporarily unavailable. Please try again in 2 minutes.";
// The literal is split because a hex escape takes in each hex digit that follows: written in one
// piece, \x1e would swallow the digits after it. The part behind the newline is what the tests
// expect as the title, "Bob's conference".
const char* const kKey = "\x1e"
                         "20077093000\nBob's conference";

// Fixture that drives real dialog windows against recording doubles. A test sets the doubles'
// fields, presses buttons by control id and then compares the recorded calls and box texts, which
// pile up until the test clears them.
class InvitationDialogsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        RecordBoxes(boxes);
    }
    void TearDown() override
    {
        // Either handle may be null, and `from` may name a window that its own buttons have
        // already destroyed, so both are checked before DestroyWindow. This runs here, not in a
        // destructor, so that the windows go while the frame and client they were given still
        // exist.
        for (HWND open : {from, CInviteToConfDlg::Open() ? CInviteToConfDlg::Open()->m_hWnd : nullptr})
            if (open && IsWindow(open))
                DestroyWindow(open);
        Pump();
        // The script set in SetUp refers to `boxes`, a member of this fixture, so it has to be
        // taken out before the fixture is destroyed.
        SetMessageBoxScript(nullptr);
        ControlsTest::TearDown();
    }

    // Only the window handle is kept, since Join and Cancel destroy the window and the tests then
    // ask IsWindow about it. A failed ASSERT_TRUE leaves just this helper, not the calling test,
    // and `from` keeps its earlier value.
    void ShowInvitationFrom(IConfClient* to)
    {
        auto* dialog = new CInviteFromDlg({kKey, "Let's talk about the trip", 2007, "Bob", 4242}, to, frame);
        ASSERT_TRUE(dialog->Create());
        from = dialog->m_hWnd;
        Pump();
    }
    // Returns whatever dialog is open afterwards, which is the earlier one if it was still up.
    // ASSERT macros need a void function, so the callers check the result for null themselves.
    CInviteToConfDlg* OpenInviteTo(const std::string& name, uint32_t id, bool keepEmpty)
    {
        factory.OpenInviteTo("Come and chat", name, id, keepEmpty, client);
        Pump();
        return CInviteToConfDlg::Open();
    }
    // A zero in the high word of WPARAM is what a button click sends. SendMessage returns once the
    // handler has run, and Pump then deals with messages the handler posted.
    static void Press(HWND dialog, int id)
    {
        SendMessage(dialog, WM_COMMAND, WPARAM(id), 0);
        Pump();
    }
    // Text longer than 255 characters would come back cut off. The buffer starts zeroed, so a
    // control that can't be read gives an empty string.
    static std::string Text(HWND dialog, int id)
    {
        char text[256] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }

    RecordingConfFrame frame;
    QuietWindowHost host;
    RecordingConfClient client;
    // Declared after `frame` and `host`, which it is built from, so that it is also destroyed
    // before them.
    ConfWindowFactory factory{frame, host};
    std::vector<std::string> boxes;
    HWND from = nullptr;
};

TEST_F(InvitationDialogsTest, AnInvitationShowsWhoAndWhenAndItsText)
{
    {
        // The virtual time only has to hold while the dialog is created: the caption is read after
        // the clock is real again and still shows 14:03:09. The minute 3 and second 9 check the
        // padding to two digits.
        LocalTimeAt at(14, 3, 9);
        ShowInvitationFrom(&client);
    }
    char caption[128] = {};
    GetWindowText(from, caption, sizeof caption);
    EXPECT_STREQ(caption, "Invitation from Bob [14:03:09]");
    EXPECT_TRUE(IsWindowVisible(from));
    EXPECT_EQ(Text(from, CInviteFromDlg::kText), "Let's talk about the trip");
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(from, std::string(ZX_TEST_OUTPUT) +
                                                                    "/kesto-invite-from.png"));
}

TEST_F(InvitationDialogsTest, JoinWaitsForTheServiceThenJoinsAndForgetsTheInvitation)
{
    ShowInvitationFrom(&client);
    client.serviceUp = false;
    // Pressed twice to show that a refusal changes nothing: the second press gives the same box
    // again, and neither a join nor a forget reaches the client.
    Press(from, CInviteFromDlg::kJoin);
    Press(from, CInviteFromDlg::kJoin);
    EXPECT_EQ(boxes, (std::vector<std::string>{kDown, kDown}));
    EXPECT_TRUE(IsWindow(from)) << "the dialog stays";
    EXPECT_TRUE(client.calls.empty());

    client.serviceUp = true;
    Press(from, CInviteFromDlg::kJoin);
    // The join carries the whole key, control character and newline included, not the title, and 1
    // is the request id. The invitation is forgotten after the join has been asked for.
    EXPECT_EQ(client.calls, (std::vector<std::string>{std::string("join ") + kKey + " 1", "forget 4242"}));
    EXPECT_FALSE(IsWindow(from));
}

TEST_F(InvitationDialogsTest, RespondOpensAMessageAndCancelForgets)
{
    ShowInvitationFrom(&client);
    Press(from, CInviteFromDlg::kRespond);
    // The text ends in a space because the double appends the member name last and the dialog
    // passes an empty one. Responding leaves the invitation standing, and it is Cancel below that
    // forgets it.
    EXPECT_EQ(frame.calls, std::vector<std::string>{"message 2007 Bob "});
    EXPECT_TRUE(IsWindow(from));
    Press(from, IDCANCEL);
    EXPECT_EQ(client.calls, std::vector<std::string>{"forget 4242"});
    EXPECT_FALSE(IsWindow(from));

    // `from` can be overwritten here because Cancel has just destroyed the first dialog. TearDown
    // closes this second one, which stays open.
    ShowInvitationFrom(nullptr);
    Press(from, CInviteFromDlg::kJoin);
    EXPECT_TRUE(IsWindow(from)) << "without a client Join does nothing";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InvitationDialogsTest, OneInviteDialogAtATimeFilledFromTheFrameUnlessKeptEmpty)
{
    frame.invitees = {"Ann", "Bob"};
    struct Case
    {
        const char* how;
        std::string name;
        uint32_t id;
        bool keepEmpty;
        std::vector<std::string> names;
        std::string title;
        bool titleEditable;
    };
    // With id 0 the given name is itself the title and can be edited. With an id the title is the
    // part of the key behind the newline and the control is disabled. keepEmpty alone decides
    // whether Ann and Bob are listed.
    const Case cases[] = {
        {"the frame's Conference command",
         "Joe's conference",
         0,
         false,
         {"Ann", "Bob"},
         "Joe's conference",
         true},
        {"a conference window's Invite button", kKey, 4242, true, {}, "Bob's conference", false},
        {"a drop on a conference window", kKey, 4242, false, {"Ann", "Bob"}, "Bob's conference", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CInviteToConfDlg* dialog = OpenInviteTo(c.name, c.id, c.keepEmpty);
        ASSERT_NE(dialog, nullptr);
        // This second call passes another name, id and keepEmpty on purpose. The checks after it
        // show that the open dialog keeps its first values: in the second case the list stays
        // empty although this call asked for it to be filled.
        EXPECT_EQ(OpenInviteTo("another", 0, false), dialog) << "the open one comes to the top";
        EXPECT_EQ(dialog->Names(), c.names);
        EXPECT_EQ(Text(dialog->m_hWnd, CInviteToConfDlg::kTitle), c.title);
        EXPECT_EQ(Text(dialog->m_hWnd, CInviteToConfDlg::kMessage), "Come and chat");
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog->m_hWnd, CInviteToConfDlg::kTitle)) != FALSE,
                  c.titleEditable);
        // Without closing here, the next case would be handed this dialog with this case's values.
        Press(dialog->m_hWnd, IDCANCEL);
        EXPECT_EQ(CInviteToConfDlg::Open(), nullptr);
    }
}

TEST_F(InvitationDialogsTest, ANameIsRefusedOnlyWhenListedInAnyLetterCase)
{
    frame.invitees = {"anna", "Bob"};
    CInviteToConfDlg* dialog = OpenInviteTo("Joe's conference", 0, false);
    ASSERT_NE(dialog, nullptr);
    // Whole names are compared. "ann" is added although "anna" begins with it, "ANNA" and "bob"
    // match listed names and are refused, "Bobby" is added, and the last "Ann" is refused because
    // "ann" has just joined the list.
    for (const char* name : {"ann", "ANNA", "bob", "Bobby", "Ann"})
        dialog->AddName(name);
    EXPECT_EQ(dialog->Names(), (std::vector<std::string>{"anna", "Bob", "ann", "Bobby"}));
}

TEST_F(InvitationDialogsTest, OverLongTextsKeepTheDialogOpen)
{
    struct Case
    {
        int control;
        std::string text;
        const char* box;
    };
    // Each text is one character over its limit, 24 against 23 and 101 against 100, while the
    // other control keeps a text within bounds, so exactly one box is expected.
    const Case cases[] = {
        {CInviteToConfDlg::kTitle, std::string(24, 't'), "Please enter no more than 23 characters."},
        {CInviteToConfDlg::kMessage, std::string(101, 'm'), "Please enter no more than 100 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CInviteToConfDlg* dialog = OpenInviteTo("Joe's conference", 0, false);
        ASSERT_NE(dialog, nullptr);
        // Pasted past the edit's limit, as a program could set it.
        SendDlgItemMessage(dialog->m_hWnd, c.control, EM_LIMITTEXT, 0, 0);
        SetDlgItemText(dialog->m_hWnd, c.control, c.text.c_str());
        boxes.clear();
        Press(dialog->m_hWnd, IDOK);
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(CInviteToConfDlg::Open(), dialog);
        EXPECT_TRUE(frame.calls.empty());
        Press(dialog->m_hWnd, IDCANCEL);
    }
}

TEST_F(InvitationDialogsTest, OkStartsANewConferenceOrInvitesIntoTheOneFoundByNameNow)
{
    // A new conference: joined under the typed title with the typed text.
    CInviteToConfDlg* dialog = OpenInviteTo("Joe's conference", 0, false);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemText(dialog->m_hWnd, CInviteToConfDlg::kTitle, "Trip planning");
    SetDlgItemText(dialog->m_hWnd, CInviteToConfDlg::kMessage, "Bring maps");
    Press(dialog->m_hWnd, IDOK);
    // OK hands title and text to the frame and then tells the client that the dialog has closed.
    // Unlike Cancel it doesn't clear the pending invitees, which the frame still needs for the
    // invitation.
    EXPECT_EQ(frame.calls, std::vector<std::string>{"start Trip planning / Bring maps"});
    EXPECT_EQ(client.calls, std::vector<std::string>{"invite dialog closed"});
    EXPECT_EQ(CInviteToConfDlg::Open(), nullptr);

    // An existing conference, joined again under a new id while the dialog was open.
    frame.calls.clear();
    client.calls.clear();
    client.entries = {{nullptr, 4242, kKey}};
    dialog = OpenInviteTo(kKey, 4242, true);
    ASSERT_NE(dialog, nullptr);
    // The dialog was opened with 4242, but OK looks the conference up by its key, so the
    // invitation goes to 5151. Using the stored id would address the conference that was left.
    client.entries = {{nullptr, 5151, kKey}};
    Press(dialog->m_hWnd, IDOK);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"invite 5151 / Come and chat"});

    // While the service is down, or the conference is not joined at the moment, it stays.
    frame.calls.clear();
    dialog = OpenInviteTo(kKey, 4242, true);
    ASSERT_NE(dialog, nullptr);
    // Two different refusals with the same box: first the service is down, then it is up but the
    // key is no longer among the entries, for which the client's lookup gives 0.
    client.serviceUp = false;
    Press(dialog->m_hWnd, IDOK);
    client.serviceUp = true;
    client.entries.clear();
    Press(dialog->m_hWnd, IDOK);
    EXPECT_EQ(boxes, (std::vector<std::string>{kDown, kDown}));
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(CInviteToConfDlg::Open(), dialog);
}

TEST_F(InvitationDialogsTest, CancelDropsThePendingInvitees)
{
    CInviteToConfDlg* dialog = OpenInviteTo("Joe's conference", 0, false);
    ASSERT_NE(dialog, nullptr);
    Press(dialog->m_hWnd, IDCANCEL);
    // The invitees are cleared before the client hears that the dialog has closed.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"clear pending", "invite dialog closed"}));
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(InvitationDialogsTest, TheInviteDialogTakesDropsOnItsListAndAsShown)
{
    frame.invitees = {"Ann", "Bob"};
    CInviteToConfDlg* dialog = OpenInviteTo("Joe's conference", 0, false);
    ASSERT_NE(dialog, nullptr);
    RECT list;
    // GetWindowRect gives screen coordinates, and those are what IsPointOverList is asked with:
    // the middle of the list is a hit, 20 pixels left of it a miss.
    GetWindowRect(GetDlgItem(dialog->m_hWnd, CInviteToConfDlg::kNames), &list);
    EXPECT_TRUE(dialog->IsPointOverList((list.left + list.right) / 2, (list.top + list.bottom) / 2));
    EXPECT_FALSE(dialog->IsPointOverList(list.left - 20, list.top + 5));
    // Paints at once, so that the saved picture shows the dialog's current content.
    dialog->UpdateWindow();
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(dialog->m_hWnd, std::string(ZX_TEST_OUTPUT) +
                                                                              "/kesto-invite-to.png"));
}

// The invite dialog opens beside the buddy list: right of it, else left of it, else at the
// screen's right edge; at the list's top, kept on the screen.
TEST(BesidePlacementTest, RightElseLeftElseTheScreensEdge)
{
    const RECT screen{0, 0, 800, 600};
    // Worked through on the 800 by 600 screen: 200 + 340 fits, so x is 200; 700 + 340 doesn't, but
    // 500 - 340 = 160 does; with 600 + 340 too wide and 100 - 340 negative, x is 800 - 340 = 460.
    // For y, 500 + 230 passes the bottom, giving 600 - 230 = 370, and -50 becomes 0.
    struct Case
    {
        const char* name;
        RECT beside;
        SIZE size;
        POINT at;
    } cases[] = {
        {"right of it", {0, 0, 200, 300}, {340, 230}, {200, 0}},
        {"left of it", {500, 40, 700, 340}, {340, 230}, {160, 40}},
        {"neither: the screen's edge", {100, 0, 600, 300}, {340, 230}, {460, 0}},
        {"kept above the screen's bottom", {0, 500, 200, 590}, {340, 230}, {200, 370}},
        {"kept below the screen's top", {0, -50, 200, 250}, {340, 230}, {200, 0}},
    };
    for (const Case& c : cases) {
        const POINT at = BesidePlacement(c.beside, c.size, screen);
        EXPECT_EQ(at.x, c.at.x) << c.name;
        EXPECT_EQ(at.y, c.at.y) << c.name;
    }
}

TEST(ConfWindowFactoryTest, WindowsCascadeFromUnderACaptionAMenuAndTwoFrames)
{
    RecordingConfFrame frame;
    QuietWindowHost host;
    ConfWindowFactory factory(frame, host);
    const auto metrics = factory.GetCascadeMetrics();
    EXPECT_EQ(metrics.tolerance, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(metrics.x0, 0);
    EXPECT_EQ(metrics.y0, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                              2 * GetSystemMetrics(SM_CXFRAME));
    // Keeps the first comparison from passing merely because both sides are 0.
    EXPECT_GT(metrics.tolerance, 0);
}

} // namespace
} // namespace win::test
