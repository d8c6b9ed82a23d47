// The conference window on dialog 203, headless: its layout as sized, the participant labels and
// their removal, the participant menu, Send and Invite while a service is down, Escape leaving the
// conference, and a buddy dropped on the list.

#include "buddylist/conference/windows/CConfWnd.h"

#include "buddylist/ads/CAdHostRef.h"
#include "buddylist/conference/windows/ConfWindowLayout.h"
#include "platform/controls/MessageBox.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/conference/windows/ConfTestDoubles.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <memory>

namespace win::test {
namespace {

// RECT has no comparison of its own; as text, a failed check prints all four edges at once, such
// as "7,25 362,130".
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

constexpr uint32_t kConference = 77;
// Two literals, since a hex escape takes in all hex digits that follow and would swallow the
// digits of the name. The value is the byte 1E, "10042153000", a newline and the title.
const char* const kName = "\x1e"
                          "10042153000\nAnn's conference";

TEST(ConfWindowLayoutTest, PartsFollowTheClientSizeAndTheBanner)
{
    struct Case
    {
        int width, height;
        SIZE banner;
        // Expected edges follow from the client size. For 600 x 400 the list starts at 600 - 105 =
        // 495 and ends at 600 - 3 = 597 and 400 - 41 = 359, and the transcript ends at 490 and
        // 296. A banner of 120 x 30 ends at the transcript's right edge, so it starts at 490 - 120
        // = 370, and it pushes the transcript's top from 25 down to 55.
        RECT transcript, input, list, banner_;
        int buttonRow, inviteX;
    };
    // Transcript left 7, Send 24 high: the numbers are the layout's own rule worked by hand.
    const Case cases[] = {
        {472, 234, {0, 0}, {7, 25, 362, 130}, {5, 135, 364, 203}, {367, 20, 469, 193}, {}, 205, 367},
        {600, 400, {0, 0}, {7, 25, 490, 296}, {5, 301, 492, 369}, {495, 20, 597, 359}, {}, 371, 495},
        {600,
         400,
         {120, 30},
         {7, 55, 490, 296},
         {5, 301, 492, 369},
         {495, 20, 597, 359},
         {370, 5, 490, 35},
         371,
         495},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " banner " << c.banner.cx);
        const ConfWindowLayout out = LayOutConfWindow({c.width, c.height, 7, 24, c.banner});
        EXPECT_EQ(Text(out.transcript), Text(c.transcript));
        EXPECT_EQ(Text(out.input), Text(c.input));
        EXPECT_EQ(Text(out.list), Text(c.list));
        // Without a banner the rectangle has to be all zero, as the empty braces in the table
        // stand for.
        EXPECT_EQ(Text(out.banner), Text(c.banner_));
        EXPECT_EQ(out.buttonRow, c.buttonRow);
        EXPECT_EQ(out.closeX, 5);
        EXPECT_EQ(out.sendX, 58);
        // Invite starts where the list starts, so it moves with the right edge, while Close and
        // Send keep fixed places on the left.
        EXPECT_EQ(out.inviteX, c.inviteX);
        EXPECT_EQ(out.labelX, c.width - 105);
    }
}

class ConfWndTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Message boxes go into boxes, so a test can read their text and no box waits for a click.
        RecordBoxes(boxes);
        window = std::make_unique<CConfWnd>(frame, host);
        // Plays the client's part when the window asks to leave: close it, then delete it.
        // Afterwards window is null, which tests check and TearDown allows for. A call for another
        // window fails the assertion and returns before anything is closed.
        client.onClose = [this](IConfWindow* closing) {
            ASSERT_EQ(closing, window.get());
            window->Close();
            window.reset();
        };
        ASSERT_TRUE(window->Create(kConference, "Ann's conference", client));
        // The client double finds the conference name through this entry; the invite calls below
        // expect kName in their text.
        client.entries.push_back({window.get(), kConference, kName});
        window->MoveTo(30, 40, 0, 0);
        window->Show(true);
        Pump();
    }
    void TearDown() override
    {
        // Empty when the test left the conference, as the onClose handler has then deleted the
        // window.
        if (window)
            window->Close();
        window.reset();
        // RecordBoxes was given this fixture's vector, so the box script is taken out before the
        // fixture goes away.
        SetMessageBoxScript(nullptr);
        ControlsTest::TearDown();
    }

    std::vector<std::string> Labels() { return window->ParticipantListBox().Labels(); }
    HWND List() { return window->ParticipantListBox().m_hWnd; }
    RECT ScreenRectOf(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    void Press(int id)
    {
        // Sends the command a button click would cause, straight to the window. Pump then handles
        // whatever was posted in response.
        SendMessage(window->m_hWnd, WM_COMMAND, WPARAM(id), 0);
        Pump();
    }

    RecordingConfFrame frame;
    QuietWindowHost host;
    RecordingConfClient client;
    std::vector<std::string> boxes;
    std::unique_ptr<CConfWnd> window;
};

TEST_F(ConfWndTest, ANewWindowTakesTheMinimumSizeAndItsListStandsInTheRightColumn)
{
    // The client places a window of its own with width 0 + 100 and height 0.
    const RECT placed = ScreenRectOf(window->m_hWnd);
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.top, 40);
    // MoveTo asked for far less than the minimum, so the size seen here is the minimum and not the
    // size requested.
    EXPECT_EQ(placed.right - placed.left, confwindow::kMinWidth);
    EXPECT_EQ(placed.bottom - placed.top, confwindow::kMinHeight);
    char caption[64] = {};
    GetWindowText(window->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Ann's conference");

    // First larger than the minimum, then smaller than before, so the list has to follow the right
    // edge in both directions.
    for (const SIZE size : {SIZE{700, 500}, SIZE{520, 300}}) {
        window->MoveWindow(30, 40, size.cx, size.cy);
        Pump();
        RECT client;
        window->GetClientRect(&client);
        RECT list = ScreenRectOf(List());
        // The list's rectangle is in screen coordinates and must be turned into client coordinates
        // before it is compared with the client size.
        window->ScreenToClient(&list);
        EXPECT_EQ(list.left, client.right - 105) << size.cx;
        // Starting 105 from the right edge and 102 wide, the list leaves 3 pixels free at the
        // right.
        EXPECT_EQ(list.right - list.left, 102);
        EXPECT_EQ(list.top, 20);
    }

    // The limits are asked for as Windows does during sizing, since they hold for dragging as well
    // as for the first placement.
    MINMAXINFO info{};
    SendMessage(window->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 480);
    EXPECT_EQ(info.ptMinTrackSize.y, 261);
}

TEST_F(ConfWndTest, LabelsAreKeyNamesElseNamesMergedIgnoringCase)
{
    window->AddParticipant({1, 0, "me@x", "Joe"});
    window->AddParticipant({2, 0, "ann@x", "Ann"});
    window->AddParticipant({3, 0, "stranger@x", ""});
    window->AddParticipant({4, 0, "ann2@x", "ANN"}); // another buddy shown as Ann
    window->AddParticipant({2, 0, "ann@x", "Ann"});  // the same member again
    // "ANN" joins the label "Ann", and the spelling that came first stays. The member without a
    // key name appears under the member name.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Joe", "Ann", "stranger@x"}));
    // Five calls but four records: adding member 2 again makes no second one.
    EXPECT_EQ(window->Participants().GetParticipantCount(), 4) << "both records of the label stay";
    EXPECT_EQ(window->ParticipantListBox().SelectedLabel(), "stranger@x") << "the last added is selected";
    EXPECT_EQ(window->GetParticipantName(3), "stranger@x");
    // Nobody here has id 9, and an unknown member gives a fixed text, not an empty string.
    EXPECT_EQ(window->GetParticipantName(9), "NoName");
}

TEST_F(ConfWndTest, SomeoneLeavingTakesTheirLabelOnlyWhenNobodyElseHoldsIt)
{
    window->AddParticipant({1, 0, "me@x", "Joe"});
    window->AddParticipant({2, 0, "ann@x", "Ann"});
    // Differs from member 2's label in case alone, so the two share the label "Ann".
    window->AddParticipant({4, 0, "ann2@x", "ann"});
    window->AddParticipant({5, 0, "bob@x", "Bob"});
    struct Step
    {
        uint32_t leaving;
        std::vector<std::string> labels;
    };
    const Step steps[] = {
        {2, {"Joe", "Ann", "Bob"}}, // ann2 still holds "Ann"
        {5, {"Joe", "Ann"}},        // by index the wrong item would have gone
        {9, {"Joe", "Ann"}},        // never here: nothing goes
        {4, {"Joe"}},
    };
    // The steps build on one another: each starts from the list the former one left. Once member 2
    // has gone the label keeps the spelling "Ann", though the remaining holder is written "ann",
    // and it disappears when member 4 leaves last.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.leaving);
        window->RemoveParticipant(s.leaving);
        EXPECT_EQ(Labels(), s.labels);
        // Bob was added last and so was selected; after a removal the selection stands on the
        // first label.
        EXPECT_EQ(window->ParticipantListBox().SelectedLabel(), "Joe");
    }
    window->ClearParticipants();
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(window->Participants().GetParticipantCount(), 0);
}

// Watches the list's menus: the entries of each one opened, which is then closed unchosen.
struct MenuWatch
{
    // Static because a window procedure gets no pointer to an object. The values last from one use
    // to the next, so a test clears opened before it starts.
    static inline std::vector<std::string> opened;
    static inline WNDPROC former = nullptr;
    static inline HMENU popup = nullptr;

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // For this message wParam is the handle of the menu about to open. It is kept because the
        // later idle message is where the entries are read.
        if (message == WM_INITMENUPOPUP)
            popup = reinterpret_cast<HMENU>(wParam);
        // The owner gets this message while an open menu waits for input. Closing the menu from
        // here ends its modal loop; without that, the SendMessage that opened it would not return
        // and the test would hang.
        if (message == WM_ENTERIDLE && popup) {
            std::string entries;
            for (int i = 0; i < GetMenuItemCount(popup); ++i) {
                char text[64] = {};
                GetMenuString(popup, UINT(i), text, sizeof text, MF_BYPOSITION);
                entries += std::string(entries.empty() ? "" : " | ") + text;
            }
            opened.push_back(entries);
            // Cleared first, so another idle message during closing does not record the same menu
            // twice.
            popup = nullptr;
            EndMenu();
        }
        // The messages watched are passed on too, so the list behaves as it would without the
        // watch.
        return CallWindowProc(former, hwnd, message, wParam, lParam);
    }
};

TEST_F(ConfWndTest, ARightClickOnAnItemSelectsItAndOpensTheMenuButBelowTheLastItemNothing)
{
    window->AddParticipant({1, 0, "me@x", "Joe"});
    window->AddParticipant({2, 0, "ann@x", "Ann"});
    // Ann is selected beforehand, so that a selection moved by the click can be told from one left
    // alone.
    SendMessage(List(), LB_SETCURSEL, 1, 0);
    MenuWatch::opened.clear();
    // Puts MenuWatch in front of the list's own procedure and keeps the former one, which Proc
    // calls and which is put back at the end.
    MenuWatch::former = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWatch::Proc)));
    RECT first{};
    SendMessage(List(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int itemHeight = first.bottom - first.top;

    // With two items this point lies 3 pixels below the second one. A hit test that settled for
    // the nearest item would open the menu here.
    SendMessage(List(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 2 * itemHeight + 3));
    Pump();
    EXPECT_TRUE(MenuWatch::opened.empty()) << "below the last item";
    EXPECT_EQ(window->ParticipantListBox().SelectedLabel(), "Ann");

    // The middle of the first item: the click has to move the selection from Ann to Joe before the
    // menu opens.
    SendMessage(List(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, itemHeight / 2));
    Pump();
    EXPECT_EQ(MenuWatch::opened, std::vector<std::string>{"Send message... | Add..."});
    EXPECT_EQ(window->ParticipantListBox().SelectedLabel(), "Joe");
    // Put back before the window goes, so that its last messages reach the list's own procedure
    // directly.
    SetWindowLongPtr(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWatch::former));
}

TEST_F(ConfWndTest, TheMenuMessagesAndAddsTheSelectedPersonByMemberName)
{
    window->AddParticipant({2, 0, "ann@x", "Ann"});
    window->AddParticipant({3, 0, "stranger@x", ""});
    struct Case
    {
        int index;
        UINT command;
        const char* call;
    };
    // A message call carries the member id, the label and the member name, and an add call the
    // member name alone. For the stranger, label and member name are the same.
    const Case cases[] = {
        {0, CParticipantList::kSendMessage, "message 2 Ann ann@x"},
        {1, CParticipantList::kSendMessage, "message 3 stranger@x stranger@x"},
        {0, CParticipantList::kAdd, "add ann@x"},
        {1, CParticipantList::kAdd, "add stranger@x"},
    };
    for (const Case& c : cases) {
        frame.calls.clear();
        SendMessage(List(), LB_SETCURSEL, WPARAM(c.index), 0);
        // The command goes to the list directly, as a chosen menu entry would, so no menu needs to
        // be opened here.
        SendMessage(List(), WM_COMMAND, c.command, 0);
        EXPECT_EQ(frame.calls, std::vector<std::string>{c.call});
    }
    frame.calls.clear();
    // An index of -1 takes the selection away.
    SendMessage(List(), LB_SETCURSEL, WPARAM(-1), 0);
    SendMessage(List(), WM_COMMAND, CParticipantList::kSendMessage, 0);
    SendMessage(List(), WM_COMMAND, CParticipantList::kAdd, 0);
    EXPECT_TRUE(frame.calls.empty()) << "nothing selected";
}

TEST_F(ConfWndTest, SendAndInviteAreRefusedWhileAServiceIsDownOrTheConferenceNotJoined)
{
    struct Case
    {
        const char* how;
        bool frameUp, clientUp;
        uint32_t conference;
        const char* box; // null: goes ahead
    };
    // Kept in a named constant because the table stores its c_str(), which is valid only as long
    // as the string lives.
    const std::string down = "Conference service is temporarily unavailable. Please try again in 2 minutes.";
    const Case cases[] = {
        {"buddy-list service down", false, true, kConference, "You were disconnected. Please reconnect."},
        {"conference service down", true, false, kConference, down.c_str()},
        {"not joined (yet or again)", true, true, 0, down.c_str()},
        {"all up", true, true, kConference, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frame.serviceUp = c.frameUp;
        client.serviceUp = c.clientUp;
        // An id of 0 stands for a conference that is not joined, which is refused with the same
        // text as a conference service that is down.
        window->SetMember(c.conference);
        boxes.clear();
        client.calls.clear();
        // The text is set anew for each case, since the case that goes ahead empties the input.
        window->SetDlgItemText(CIMDlg::kInput, "hello all");
        Press(CIMDlg::kSend);
        Press(CConfWnd::kInvite);
        if (c.box) {
            // One box for Send and one for Invite. With the buddy-list service down its own text
            // is shown, although the client reports its service as up.
            EXPECT_EQ(boxes, (std::vector<std::string>{c.box, c.box}));
            EXPECT_TRUE(client.calls.empty());
            EXPECT_EQ(window->GetDlgItemText(CIMDlg::kInput), "hello all") << "the line is kept";
        } else {
            EXPECT_TRUE(boxes.empty());
            // Pressing Invite asks for a dialog marked "empty"; a buddy dropped on the list asks
            // for a "filled" one.
            EXPECT_EQ(client.calls,
                      (std::vector<std::string>{"send 77 hello all",
                                                std::string("open invite ") + kName + " 77 empty"}));
            EXPECT_EQ(window->GetDlgItemText(CIMDlg::kInput), "");
        }
    }
}

TEST_F(ConfWndTest, ALineLeftEmptyByCleaningIsNotSent)
{
    struct Case
    {
        const char* typed;
        std::vector<std::string> calls;
    };
    // The first line consists of control characters that are all removed, so nothing remains to
    // send. In the second, the spaces at both ends go and the run between the words becomes one.
    const Case cases[] = {
        {"\x01\x02\x7f", {}},
        {"  two   words ", {"send 77 two words"}},
    };
    for (const Case& c : cases) {
        client.calls.clear();
        window->SetDlgItemText(CIMDlg::kInput, c.typed);
        Press(CIMDlg::kSend);
        EXPECT_EQ(client.calls, c.calls) << c.typed;
    }
}

TEST_F(ConfWndTest, EnterSendsTheLineAndEscapeLeavesTheConference)
{
    // Keys reach the window through the dialog's keyboard interface, as in the program's loop.
    const auto pump = [this] {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            // The window is tested on each round because a message handled here may delete it, as
            // Escape does below. A message that the dialog has used must not be dispatched a
            // second time.
            if (window && window->PreTranslateMessage(&m))
                continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    };
    // The keys go to the control with the focus, so the input needs it before the first key.
    SetFocus(GetDlgItem(window->m_hWnd, CIMDlg::kInput));
    pump();
    for (int k : {int('H'), int('I'), VK_RETURN}) {
        Key(k);
        pump();
    }
    // No shift key is held, so the letters arrive in lower case. Enter sends the line and adds
    // nothing to it.
    EXPECT_EQ(client.calls, std::vector<std::string>{"send 77 hi"});
    Key(VK_ESCAPE);
    pump();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"send 77 hi", "leave"}));
    // The leave call ran the onClose handler of SetUp, which deleted the window while the messages
    // were being pumped.
    EXPECT_EQ(window, nullptr);
}

TEST_F(ConfWndTest, AwayTheWindowReturnsToActiveBeforeSendingOrInviting)
{
    frame.away = true;
    window->SetDlgItemText(CIMDlg::kInput, "back");
    Press(CIMDlg::kSend);
    Press(CConfWnd::kInvite);
    // Both commands ask the frame to become active again, and the first does so before anything
    // else. The final "forward" comes from Invite, which collects no marked people, unlike a drop
    // on the list.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"active", "active", "forward"}));
}

TEST_F(ConfWndTest, EscapeAndCloseLeaveTheConferenceAndTheClientDeletesTheWindow)
{
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        // The first round ended with the window deleted, so the second needs a new one.
        if (!window) {
            window = std::make_unique<CConfWnd>(frame, host);
            ASSERT_TRUE(window->Create(kConference, "again", client));
            // The entries are replaced, not added to, because the old one points to the deleted
            // window.
            client.entries = {{window.get(), kConference, kName}};
        }
        client.calls.clear();
        // Kept apart, since the object that holds the handle is gone by the time the handle is
        // checked.
        const HWND hwnd = window->m_hWnd;
        if (escape)
            SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        else
            SendMessage(hwnd, WM_COMMAND, CConfWnd::kClose, 0);
        Pump();
        EXPECT_EQ(client.calls, std::vector<std::string>{"leave"});
        // Both are checked: the system window has to be destroyed and the object has to be
        // deleted.
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(window, nullptr);
    }
}

TEST_F(ConfWndTest, ABuddyDroppedOnTheListOpensTheInviteDialogWithTheMarkedPeople)
{
    const RECT list = ScreenRectOf(List());
    const RECT transcript = ScreenRectOf(window->Transcript().m_hWnd);
    // The hit test takes screen coordinates, as ScreenRectOf gives them.
    EXPECT_TRUE(window->HitParticipantList((list.left + list.right) / 2, (list.top + list.bottom) / 2));
    EXPECT_FALSE(window->HitParticipantList(transcript.left + 5, transcript.top + 5));

    window->TakeText("bob@x");
    // A drop first has the frame collect the marked people, then brings it forward; the dialog
    // then opens with them in it, hence "filled" in the next check.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"collect", "forward"}));
    EXPECT_EQ(client.calls, std::vector<std::string>{std::string("open invite ") + kName + " 77 filled"});
}

TEST_F(ConfWndTest, WithoutABannerTheWindowForgetsTheHostAndKeepsTheTranscriptAtTheTop)
{
    CAdHostRef noManager; // makes no banner
    CConfWnd bannerless(frame, host, &noManager);
    ASSERT_TRUE(bannerless.Create(kConference, "no banner", client));
    RECT transcript;
    GetWindowRect(bannerless.Transcript().m_hWnd, &transcript);
    bannerless.ScreenToClient(&transcript);
    // 25 is the layout's transcript top without a banner, so no room has been kept for one.
    EXPECT_EQ(transcript.top, 25);
    // Closed by hand, because the fixture's handler and TearDown look after their own window only.
    bannerless.Close();
}

TEST_F(ConfWndTest, TheWindowAsShown)
{
    window->AddParticipant({1, 0, "me@x", "Joe"});
    window->AddParticipant({2, 0, "ann@x", "Ann"});
    window->AddParticipant({3, 0, "stranger@x", ""});
    window->AddMessage("Ann", "Hello everyone!", false);
    window->AddMessage("Joe", "Hi Ann", true);
    window->MoveWindow(30, 40, 520, 320);
    // Paints what the new size made invalid, so that the picture below shows the window at 520 x
    // 320.
    window->UpdateWindow();
    Pump();
    // Checks that the picture could be written and not what it shows; that is left to whoever
    // looks at the file.
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(window->m_hWnd, std::string(ZX_TEST_OUTPUT) +
                                                                              "/kesto-conference.png"));
}

} // namespace
} // namespace win::test
