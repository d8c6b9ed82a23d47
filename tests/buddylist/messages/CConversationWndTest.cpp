// The conversation window as the manager opens it for an incoming line, headless: the compact
// form and its caption, Respond and the full form, typed lines through the manager, the
// Conference and Add buttons' enabling and commands, the banner host, Escape, and a picture.
#include "buddylist/messages/CConversationWnd.h"

#include "buddylist/messages/ConversationLayout.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/messages/MessageWindowKit.h"

namespace convtest {
namespace {

using namespace win;
using namespace win::test;

constexpr uint32_t kBob = 200;

class ConversationWndTest : public MessageWindowTest
{
protected:
    // Bob's line opens his conversation window.
    CConversationWnd& Incoming(const std::string& text = "hi there")
    {
        // The window is opened by the manager, not by the test: an incoming line from an id
        // without a window makes one, and windows.conversation then points to it.
        manager.OnMessage(kBob, "bob@buddy", 0, imtest::FakeLink::kMe, 5, text, nullptr, 0);
        Pump();
        EXPECT_NE(windows.conversation, nullptr);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(env.boxes.empty()) << env.boxes.front();
        return *windows.conversation;
    }
    // IsWindowVisible also needs the parent windows to be visible, so this holds for a button only
    // while its dialog is shown.
    bool Visible(HWND dialog, int id) { return IsWindowVisible(Button(dialog, id)) != 0; }
    RECT Window(HWND w)
    {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
};

TEST_F(ConversationWndTest, OpensCompactThenRespondMakesItAResizableWindowWithSendAsDefault)
{
    CConversationWnd& window = Incoming();
    const HWND w = window.m_hWnd;
    EXPECT_EQ(window.GetWindowText(), "bob@buddy [started: 11:40:05]");
    EXPECT_EQ(window.Transcript().Model().LineCount(), 1u);

    // Compact: 370 wide, the line above Cancel, Conference, Add and Respond.
    RECT r = Window(w);
    EXPECT_EQ(r.right - r.left, kCompactWidth);
    RECT client;
    GetClientRect(w, &client);
    const RECT transcript = ClientRectOf(w, GetDlgItem(w, CIMDlg::kTranscript));
    // The margin is read from the transcript's left edge, and the other positions are expressed in
    // it.
    const int m = transcript.left;
    const int row = client.bottom - 21 - m;
    const int ids[] = {IDCANCEL, CConversationWnd::kConference, CConversationWnd::kAdd, CConversationWnd::kRespond};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(ids[i]);
        const RECT b = ClientRectOf(w, Button(w, ids[i]));
        EXPECT_EQ(b.left, m + kConversationButtonOffsets[i]);
        EXPECT_EQ(b.top, row);
        EXPECT_TRUE(Visible(w, ids[i]));
    }
    EXPECT_EQ(transcript.top, 2 * m + 12);
    EXPECT_EQ(transcript.right, client.right - m);
    // Top plus height: 2m + 12 and row - 3m - 11 add up to row - m + 1, so the transcript ends m -
    // 1 pixels above the button row.
    EXPECT_EQ(transcript.bottom, row - 3 * m - 11 + 2 * m + 12);
    EXPECT_FALSE(Visible(w, CIMDlg::kSend));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, CIMDlg::kInput)));
    // Without a thick frame the compact form can't be resized by its border; Respond adds the
    // style.
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_THICKFRAME, 0);

    Command(w, CConversationWnd::kRespond);
    Pump();
    EXPECT_TRUE(window.HasResponded());
    EXPECT_TRUE(Visible(w, CIMDlg::kSend));
    EXPECT_FALSE(Visible(w, CConversationWnd::kRespond));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w, CIMDlg::kInput)));
    // DM_GETDEFID returns the button's id in the low word and a flag in the high word, so the
    // whole result would not equal the id.
    EXPECT_EQ(LOWORD(SendMessage(w, DM_GETDEFID, 0, 0)), CIMDlg::kSend);
    EXPECT_NE(GetWindowLong(w, GWL_STYLE) & WS_THICKFRAME, 0);
    r = Window(w);
    EXPECT_EQ(r.right - r.left, kRespondedWidth);
    // Asks the window as the system does before sizing; the window fills in the smallest size it
    // allows.
    MINMAXINFO info{};
    SendMessage(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, kMinTrackWidth);
    EXPECT_EQ(info.ptMinTrackSize.y, kMinTrackHeight);

    // Every size lays the full form out: the input under the transcript, Send at the row's end.
    for (const SIZE size : {SIZE{520, 400}, SIZE{kMinTrackWidth, kMinTrackHeight}}) {
        SCOPED_TRACE(size.cx);
        window.MoveWindow(0, 0, size.cx, size.cy);
        Pump();
        GetClientRect(w, &client);
        const RECT t = ClientRectOf(w, GetDlgItem(w, CIMDlg::kTranscript));
        const RECT input = ClientRectOf(w, GetDlgItem(w, CIMDlg::kInput));
        const RECT send = ClientRectOf(w, Button(w, CIMDlg::kSend));
        const int layoutHeight = std::max<int>(client.bottom, 0);
        EXPECT_EQ(t.left, m);
        EXPECT_EQ(t.top, 2 * m + 12);
        EXPECT_EQ(t.right, std::max<int>(client.right, 73) - m);
        // With H as the layout height the transcript ends at H - 87 - 2m. The input starts m lower
        // and is 68 - m high, so it ends at H - 19 - 2m, and Send starts at H - 18 - m: a gap of m
        // + 1 pixels between them. A change to one of these numbers shifts the others.
        EXPECT_EQ(t.bottom - t.top, layoutHeight - 99 - 4 * m);
        EXPECT_EQ(input.left, m - 2);
        EXPECT_EQ(input.top, t.bottom + m);
        EXPECT_EQ(input.bottom - input.top, 68 - m);
        EXPECT_EQ(send.left, m + 281);
        EXPECT_EQ(send.top, layoutHeight - 21 - m + 3);
    }
}

TEST_F(ConversationWndTest, TypedLinesGoThroughTheManagerAndEmptyOnesNowhere)
{
    // Set before the window opens so that Respond finds the member away; the activation is counted
    // once.
    host.settings.SetInvisible(1);
    CConversationWnd& window = Incoming();
    const HWND w = window.m_hWnd;
    Command(w, CConversationWnd::kRespond);
    Pump();
    EXPECT_EQ(host.activated, 1) << "Respond while away comes back";

    struct Case
    {
        const char* typed;
        const char* sent; // null: nothing goes
    };
    // Outer blanks are cut and inner runs become one space. A line of control characters or blanks
    // has nothing left and is not sent.
    const Case cases[] = {{"  hello   there ", "hello there"}, {"\x01\x02", nullptr}, {"   ", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so a line sent by an earlier one can't satisfy the check.
        link.sent.clear();
        window.SetDlgItemText(CIMDlg::kInput, c.typed);
        Command(w, CIMDlg::kSend);
        Pump();
        if (c.sent) {
            ASSERT_EQ(link.sent.size(), 1u);
            EXPECT_EQ(link.sent[0].member, kBob);
            EXPECT_EQ(link.sent[0].kind, 5);
            EXPECT_EQ(link.sent[0].text, c.sent);
            EXPECT_TRUE(link.sent[0].block.empty());
        } else {
            EXPECT_TRUE(link.sent.empty());
        }
    }
    // One line from Bob and one sent: the two empty inputs added nothing, and the sent line was
    // not added a second time by the window.
    EXPECT_EQ(window.Transcript().Model().LineCount(), 2u) << "the line sent shows once, through the manager";

    // Enter in the input presses Send, the default button.
    link.sent.clear();
    SetFocus(GetDlgItem(w, CIMDlg::kInput));
    // Virtual key codes typed without Shift, so the text arrives as "ok". Enter becomes a press of
    // the default button in the dialog's own key handling, which is why the keys are pumped
    // through the dialog.
    for (int k : {int('O'), int('K'), VK_RETURN}) {
        Key(k);
        PumpDialog(w);
    }
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text, "ok");
    EXPECT_GE(host.idleResets, 2);
}

TEST_F(ConversationWndTest, ConferenceAndAddAreEnabledByWhoTheOtherMemberIs)
{
    // Links the sign-on name to a display name, so that the window can recognise both as the
    // member's own. Either one switches Conference off, while Add stays on.
    env.buddies["me@buddy"] = "Myself";
    struct Case
    {
        const char* name;
        bool buddy;
        bool conference, add;
    };
    const Case cases[] = {
        {"bob@buddy", false, true, true},
        {"bob@buddy", true, true, false},  // a buddy is in the list already
        {"me@buddy", false, false, true},  // the member's own sign-on name
        {"Myself", false, false, true},    // the member's own display name
        {"Me", false, true, false},        // the member's own nickname
    };
    uint32_t member = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.buddy ? " (buddy)" : ""));
        // A new id for each case, 301 to 305, gives each name a window of its own instead of
        // finding the previous one.
        IMessageWindow* opened = manager.OpenMessageWindow(++member, c.name, true, c.buddy);
        ASSERT_NE(opened, nullptr);
        CConversationWnd& window = *windows.conversation;
        // Asks the picture button for its own state, where disabled is one of its values.
        const auto enabled = [&window](int id) {
            return window.PictureButton(id)->GetState() != CHoverButton::kDisabled;
        };
        EXPECT_EQ(enabled(CConversationWnd::kConference), c.conference);
        EXPECT_EQ(enabled(CConversationWnd::kAdd), c.add);
        // Respond lays the buttons out again and must not change which of them are enabled.
        Command(window.m_hWnd, CConversationWnd::kRespond);
        Pump();
        EXPECT_EQ(enabled(CConversationWnd::kConference), c.conference) << "full form";
        EXPECT_EQ(enabled(CConversationWnd::kAdd), c.add) << "full form";
    }
    // The last window is the one for "Me", whose Add button is disabled; the command sent straight
    // to the window still adds the name.
    Command(windows.conversation->m_hWnd, CConversationWnd::kAdd);
    EXPECT_EQ(host.added, std::vector<std::string>{"Me"});
}

TEST_F(ConversationWndTest, StartConferenceInvitesWithTheKeyOfTheOwnIdTimeAndNickname)
{
    // Ten characters, of which the conference name keeps the first eight: "Johnatha".
    host.settings.SetInviteNickName("Johnathan1");
    host.settings.SetInviteMsg("Join me");
    CConversationWnd& bob = Incoming();
    Command(bob.m_hWnd, CConversationWnd::kConference);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].member, kBob);
    EXPECT_EQ(link.sent[0].kind, 5);
    EXPECT_EQ(link.sent[0].text, "Join me");
    // 254, 30, the key's 16-bit length, 0x1E "100" "114005" LF "Johnatha's conference".
    const std::string key = "\x1e" "100114005\nJohnatha's conference";
    // The length is 0x0020, high byte first: 1 for 0x1E, 3 for "100", 6 for the time, 1 for the
    // line feed and 21 for "Johnatha's conference" make 32.
    imtest::Bytes block = {0xFE, 0x1E, 0x00, 0x20};
    block.insert(block.end(), key.begin(), key.end());
    EXPECT_EQ(link.sent[0].block, block);
    EXPECT_GE(manager.FindPending(kBob), 0) << "the answer is awaited";
    EXPECT_TRUE(boxes.empty());

    // Without the conference service: 606 and nothing sent; with oneself: nothing at all.
    link.sent.clear();
    host.conferenceUp = false;
    // The sent list is looked at once, after both attempts, so it covers this one and the one with
    // oneself.
    Command(bob.m_hWnd, CConversationWnd::kConference);
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Conference service is temporarily unavailable. Please try again in 2 minutes."});
    host.conferenceUp = true;
    manager.OpenMessageWindow(imtest::FakeLink::kMe, "Myself", true, false);
    Command(windows.conversation->m_hWnd, CConversationWnd::kConference);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(ConversationWndTest, EscapeCancelAndTheCloseBoxHandTheWindowBackToTheManager)
{
    // Three ways to close: the Escape key through the dialog's key handling, the Cancel command
    // sent directly, and a posted close message that needs a pump to arrive.
    const std::function<void(HWND)> closings[] = {
        [](HWND w) {
            SetFocus(w);
            Key(VK_ESCAPE);
            PumpDialog(w);
        },
        [](HWND w) { SendMessage(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); },
        [](HWND w) {
            PostMessage(w, WM_CLOSE, 0, 0);
            Pump();
        },
    };
    for (const auto& close : closings) {
        // Keeps the handle, not the window object, because it is still examined after the window
        // has been closed.
        const HWND w = Incoming().m_hWnd;
        ASSERT_EQ(manager.GetMessageWindowCount(), 1u);
        close(w);
        Pump();
        EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
        EXPECT_FALSE(IsWindow(w));
        // The pointer would otherwise still name the closed window, and the next Incoming could
        // not tell that a new one was opened.
        windows.conversation = nullptr;
    }
}

TEST_F(ConversationWndTest, TheBannerHostIsUsedOnlyWithABanner)
{
    RecordingBannerHost banner;
    windows.banner = &banner;
    // If the host makes no banner, it gets the one create call and neither a move nor a close.
    // Otherwise the sequence must match in full.
    for (const bool makes : {false, true}) {
        SCOPED_TRACE(makes);
        banner.makes = makes;
        banner.calls.clear();
        const HWND w = Incoming().m_hWnd;
        EXPECT_EQ(windows.conversation->HasBanner(), makes);
        RECT client;
        // Measured while the window exists. The expected left edge, client.right - (120 + m - 2),
        // puts a 120 wide banner's right side m - 2 pixels from the client edge.
        GetClientRect(w, &client);
        const int m = ClientRectOf(w, GetDlgItem(w, CIMDlg::kTranscript)).left;
        // Closed before the comparison because the recorded calls include the banner's own
        // closing.
        manager.CloseMessageWindowOf(kBob);
        if (!makes) {
            EXPECT_EQ(banner.calls, std::vector<std::string>{"create"});
            continue;
        }
        EXPECT_EQ(banner.calls,
                  (std::vector<std::string>{"create", "size", "move 0 0 0 0",
                                            "move " + std::to_string(client.right - (120 + m - 2)) + " " +
                                                std::to_string(m) + " 120 30",
                                            "close 77"}));
    }
}

TEST_F(ConversationWndTest, TheWindowHandsOverItsLinesAndReportsNoPlaceWhileMinimised)
{
    CConversationWnd& window = Incoming("first");
    window.AddMessage("Me", "second", true);
    std::vector<QueuedLine> lines;
    window.HandOverConference(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("first"), std::string::npos);
    EXPECT_NE(lines[1].text.find("second"), std::string::npos);

    RECT placed;
    ASSERT_TRUE(window.GetPlacement(placed));
    EXPECT_EQ(placed.right - placed.left, kCompactWidth);
    window.ShowWindow(SW_MINIMIZE);
    Pump();
    // The call still succeeds while minimised, but the rectangle is empty. Combining the four
    // values with OR gives 0 only if each of them is 0.
    ASSERT_TRUE(window.GetPlacement(placed));
    EXPECT_EQ(placed.left | placed.top | placed.right | placed.bottom, 0);
}

TEST_F(ConversationWndTest, SavesBothFormsAsPictures)
{
    CConversationWnd& window = Incoming("Are you coming to the meeting later?");
    // The window has to be painted before its picture is saved; the same pair of calls comes
    // before the second picture.
    window.UpdateWindow();
    Pump();
    // The folder comes from a macro. The test checks that the pictures can be written, not what
    // they show.
    const std::string folder = ZX_TEST_OUTPUT;
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(window.m_hWnd, folder + "/kesto-conversation-compact.png"));
    Command(window.m_hWnd, CConversationWnd::kRespond);
    Pump();
    window.AddMessage("me@buddy", "Yes, I will be there at three.", true);
    window.AddMessage("bob@buddy", "Great, see you then :)", false);
    window.SetDlgItemText(CIMDlg::kInput, "Bring the notes");
    window.UpdateWindow();
    Pump();
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(window.m_hWnd, folder + "/kesto-conversation.png"));
}

} // namespace
} // namespace convtest
