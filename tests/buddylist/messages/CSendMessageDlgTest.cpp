// The Send Message window as the manager opens it, headless: its title, Send enabled by the
// recipient and the text, sending as the conversation's first message and closing, Escape, the
// member lookup in both modes ending after one answer, and a picture.
#include "buddylist/messages/CSendMessageDlg.h"

#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/messages/MessageWindowKit.h"

namespace convtest {
namespace {

using namespace win;
using namespace win::test;

constexpr uint32_t kAnn = 300;

// Windows are opened through manager.SendIM, so they come from the factory and are held by the
// manager. A reference returned by Open is good only until that window closes, which is why tests
// that close one keep its HWND and ask IsWindow.
class SendMessageDlgTest : public MessageWindowTest
{
protected:
    CSendMessageDlg& Open(uint32_t member, const std::string& shown, const std::string& memberName)
    {
        // Cleared first, so that the check below proves this call made a window and does not pass
        // on an earlier one.
        windows.send = nullptr;
        EXPECT_TRUE(manager.SendIM(member, shown, memberName));
        Pump();
        EXPECT_NE(windows.send, nullptr);
        return *windows.send;
    }
    bool SendEnabled(CSendMessageDlg& window) { return window.SendButton().GetState() != CHoverButton::kDisabled; }
    // Pumps after setting the text, so that the window can handle the change before a test reads
    // the state of Send.
    void Type(CSendMessageDlg& window, int id, const char* text)
    {
        window.SetDlgItemText(id, text);
        Pump();
    }
};

TEST_F(SendMessageDlgTest, TitleNamesTheMemberNameOnlyWhenItDiffers)
{
    struct Case
    {
        const char* shown;
        const char* member;
        const char* title;
    };
    const Case cases[] = {{"ann@buddy", "ann@buddy", "To: ann@buddy"}, {"Annie", "ann@buddy", "To: Annie <ann@buddy>"}};
    // Each case gets its own member number, 301 and then 302, because the first window is still
    // open when the second is made.
    uint32_t member = kAnn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CSendMessageDlg& window = Open(++member, c.shown, c.member);
        EXPECT_EQ(window.TitleText(), c.title);
        EXPECT_TRUE(IsWindowVisible(window.m_hWnd));
        EXPECT_EQ(window.GetWindowText(), "Send Message");
    }
}

TEST_F(SendMessageDlgTest, SendNeedsARecipientAndATextThenSendsTheFirstMessageAndCloses)
{
    CSendMessageDlg& window = Open(kAnn, "Annie", "ann@buddy");
    // Sending destroys the window, so the last check on it needs the handle and not the reference.
    const HWND w = window.m_hWnd;
    EXPECT_FALSE(SendEnabled(window));
    Type(window, CSendMessageDlg::kMessage, "  hello Ann ");
    EXPECT_TRUE(SendEnabled(window));
    // The low word of the DM_GETDEFID answer is the default button's identifier; Enter presses
    // that button further down.
    EXPECT_EQ(LOWORD(SendMessage(w, DM_GETDEFID, 0, 0)), CSendMessageDlg::kSend);
    Type(window, CSendMessageDlg::kMessage, "");
    EXPECT_FALSE(SendEnabled(window));
    // The command goes straight to the dialog, past the disabled button, so the handler itself has
    // to refuse an empty text.
    Command(w, CSendMessageDlg::kSend);
    EXPECT_TRUE(link.sent.empty()) << "nothing without a text";

    // Enter in the message presses Send.
    Type(window, CSendMessageDlg::kMessage, "hello Ann");
    SetFocus(GetDlgItem(w, CSendMessageDlg::kMessage));
    Key(VK_RETURN);
    PumpDialog(w);
    Pump();
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].member, kAnn);
    EXPECT_EQ(link.sent[0].kind, 5);
    EXPECT_EQ(link.sent[0].text, "hello Ann");
    EXPECT_TRUE(link.sent[0].block.empty());
    // The first message is also kept by the manager as a pending record, found under the member's
    // number.
    const CIMManager::PendingRecord* pending = manager.GetPending(manager.FindPending(kAnn));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->text, "hello Ann");
    EXPECT_EQ(manager.GetSendWindowCount(), 0u) << "sending closed the window";
    EXPECT_FALSE(IsWindow(w));

    // Without a recipient nothing can go.
    CSendMessageDlg& empty = Open(0, "", "");
    Type(empty, CSendMessageDlg::kMessage, "hello");
    EXPECT_FALSE(SendEnabled(empty));
}

TEST_F(SendMessageDlgTest, EscapeAndCancelCloseWithoutSending)
{
    // The Escape key goes through the dialog's keyboard handling and the cancel command is sent
    // directly; both must end in the same state.
    const std::function<void(HWND)> closings[] = {
        [](HWND w) {
            SetFocus(GetDlgItem(w, CSendMessageDlg::kMessage));
            Key(VK_ESCAPE);
            PumpDialog(w);
        },
        [](HWND w) { SendMessage(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); },
    };
    for (const auto& close : closings) {
        CSendMessageDlg& window = Open(kAnn, "Annie", "ann@buddy");
        const HWND w = window.m_hWnd;
        Type(window, CSendMessageDlg::kMessage, "never sent");
        close(w);
        Pump();
        EXPECT_EQ(manager.GetSendWindowCount(), 0u);
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_TRUE(link.sent.empty());
    // FindPending gives -1 for a member without a record, so the typed text has not started a
    // conversation either.
    EXPECT_EQ(manager.FindPending(kAnn), -1);
}

// Every window here opens with member 0 and only a display name, so both buttons must look the
// member up first. The answer is handed to the manager by the test, and the window acts on it once
// messages are pumped: Send delivers the text and closes, while "Available?" and a failed lookup
// show one box and leave the window open.
TEST_F(SendMessageDlgTest, LookupsEndAfterOneAnswerInBothModes)
{
    // Lets the display name "Annie" be turned into the member name "ann@buddy" that the search
    // must carry.
    env.buddies["ann@buddy"] = "Annie";
    struct Case
    {
        const char* what;
        bool availability; // "Available?" rather than Send
        // Member number in the answer; 0 stands for not found.
        uint32_t found;
        std::vector<std::string> boxes;
        bool sent, open;
    };
    const Case cases[] = {
        {"send, found", false, kAnn, {}, true, false},
        {"send, not found", false, 0, {"User not found."}, false, true},
        {"available, found", true, kAnn, {"Member available"}, false, true},
        {"available, not found", true, 0, {"User not found."}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.sent.clear();
        link.searches.clear();
        boxes.clear();
        CSendMessageDlg& window = Open(0, "Annie", "");
        const HWND w = window.m_hWnd;
        Type(window, CSendMessageDlg::kMessage, "are you there?");
        Command(w, c.availability ? CSendMessageDlg::kAvailable : CSendMessageDlg::kSend);
        ASSERT_EQ(link.searches.size(), 1u);
        EXPECT_EQ(link.searches[0].first, "ann@buddy") << "the display name looked up as the member name";
        EXPECT_TRUE(window.IsWaiting());
        EXPECT_FALSE(SendEnabled(window));

        // The second half of the recorded search identifies the request, so the answer reaches the
        // window that asked.
        EXPECT_TRUE(manager.OnLookupAnswer(uint16_t(link.searches[0].second), c.found, c.found ? "ann@buddy" : ""));
        EXPECT_TRUE(link.sent.empty()) << "nothing happens inside the notification";
        Pump();
        Pump();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(link.searches.size(), 1u) << "no second lookup";
        EXPECT_EQ(!link.sent.empty(), c.sent);
        if (c.sent) {
            EXPECT_EQ(link.sent[0].member, kAnn);
        }
        // Checked by handle, since in the "send, found" case the window object is already gone.
        EXPECT_EQ(IsWindow(w) != 0, c.open);
        if (c.open) {
            EXPECT_FALSE(window.IsWaiting());
            EXPECT_EQ(window.Member(), c.found);
            // Closes the window that stayed open, so the next case starts without it.
            manager.CloseAll();
        }
    }

    // A search that could not go out waits for nothing.
    link.searchResult = 5;
    CSendMessageDlg& window = Open(0, "Annie", "");
    Type(window, CSendMessageDlg::kMessage, "are you there?");
    Command(window.m_hWnd, CSendMessageDlg::kSend);
    EXPECT_FALSE(window.IsWaiting());
    EXPECT_TRUE(SendEnabled(window));
}

TEST_F(SendMessageDlgTest, SavesTheWindowAsAPicture)
{
    CSendMessageDlg& window = Open(kAnn, "Annie", "ann@buddy");
    Type(window, CSendMessageDlg::kMessage, "Hi Ann, are you free for a chat this afternoon?");
    // Repaints the whole window before the picture is taken, so that it shows the text just typed.
    window.Invalidate(TRUE);
    window.UpdateWindow();
    Pump();
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(window.m_hWnd, std::string(ZX_TEST_OUTPUT) +
                                                                           "/kesto-send-message.png"));
}

} // namespace
} // namespace convtest
