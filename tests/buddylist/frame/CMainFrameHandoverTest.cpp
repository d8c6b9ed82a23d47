// kesto's main frame at its start and on the chat client's hand-overs, against the test server:
// the start line's sign-on or its wait for the password, the switch of member or community, a
// member to add, and the close.

#include "buddylist/start/Handover.h"
#include "platform/framework/StandardIds.h"
#include "platform/ipc/Ipc.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

// Plays the chat client and other programs towards the frame: it sends copied data blocks, closes
// and posted numbers, and checks the sign-on name, the questions asked and whether a quit was
// posted. Hand-overs are sent, not posted, so the frame has dealt with one when HandOver returns.
// Time is moved by the test clock, and timers act when messages are pumped after each step. Tables
// whose rows change the sign-on rebuild the fixture after every row, while those about adding and
// closing keep one frame throughout.
class FrameHandoverTest : public FrameTest
{
protected:
    // Sent as the chat client sends it: the text and its terminating zero.
    void HandOver(uint32_t code, const std::string& text)
    {
        // The added zero is part of the size, so "Ann" goes out as 4 bytes. The block and the
        // structure are locals, which is enough because SendMessage returns after the frame has
        // read them.
        std::string block = text;
        block.push_back('\0');
        win::COPYDATASTRUCT cds;
        cds.dwData = code;
        cds.cbData = static_cast<win::DWORD>(block.size());
        cds.lpData = block.data();
        frame->SendMessage(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&cds));
    }
    // Looks for the quit message alone and leaves others in the queue. A quit that is found is
    // also removed, so a second call tells whether there was another.
    bool QuitPosted()
    {
        win::MSG msg;
        return win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE) != 0;
    }
};

TEST_F(FrameHandoverTest, TheStartLineSignsOnOrWaitsTenSecondsForThePassword)
{
    struct Case
    {
        const char* line;
        const char* handover; // sent after 9 s, or null
        bool signedOn;
        bool signInDialog;
        bool asked; // dialog 154 (answered "&No")
    } cases[] = {
        {"\"/opt/kesto\" 127.0.0.1:ann;pw", nullptr, true, false, false},
        {"\"/opt/kesto\" 127.0.0.1ann;pw", nullptr, false, true, false},
        {"\"/opt/kesto\" 127.0.0.1:ann", nullptr, false, true, false},
        {"\"/opt/kesto\" 127.0.0.1:ann", "127.0.0.1\nAnn@buddy\npw\n", true, false, false},
        {"\"/opt/kesto\" 127.0.0.1:ann", "127.0.0.1\nbob@buddy\npw\n", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.handover ? " + hand-over" : ""));
        StartFrame();
        frame->SetStartLine(ParseStartLine(c.line));
        frame->StartSignIn(false);
        // One second at a time with the messages handled in between, so that timers can run as
        // they fall due. After nine steps the wait is still open, and the step after the hand-over
        // completes the ten seconds.
        for (int second = 0; second < 9; ++second) {
            win::clock::Advance(1000);
            win::test::PumpPending();
        }
        switchAnswer = false;
        if (c.handover)
            HandOver(1, c.handover);
        win::clock::Advance(1000);
        win::test::PumpPending();
        EXPECT_FALSE(frame->AwaitingHandover());
        // Signed on as the chat client writes the member, in any letter case the start line had.
        EXPECT_EQ(settings->GetLastName() == (c.handover ? "Ann@buddy" : "ann@buddy"), c.signedOn);
        EXPECT_EQ(Logged("dialog 209  ''"), c.signInDialog);
        EXPECT_EQ(!Lines("dialog 154").empty(), c.asked) << "the awaited hand-over asks nothing";
        TearDown();
        SetUp();
    }
}

TEST_F(FrameHandoverTest, ASignOnHandoverSwitchesOnlyToOtherNamesAndAsksWhenTheSettingSays)
{
    // The question shows names without their community: "ann@buddy" appears as "ann" and
    // "Bob@buddy" as "Bob". Each row adds its new name at the end.
    const std::string question = "You are signing on with a new username or to a new community.\n"
                                 "Would you like Zode Zavad Odod to sign in with the new username and/or server?\n\n"
                                 "Current Community: 127.0.0.1\nCurrent Username: ann\n\n"
                                 "New Community: 127.0.0.1\nNew Username: ";
    struct Case
    {
        const char* text;
        int showSwitchDlg;
        bool yes;
        const char* asked; // the new name shown, or null for no question
        const char* signedOnAs;
    } cases[] = {
        {"127.0.0.1\nANN@Buddy\npw\n", 1, true, nullptr, "ann@buddy"},
        {"127.0.0.1\nBob@buddy\npw\n", 1, true, "Bob", "Bob@buddy"},
        {"127.0.0.1\nBob@buddy\npw\n", 1, false, "Bob", "ann@buddy"},
        {"127.0.0.1\nBob\npw\n", 1, true, "Bob", "Bob"},
        {"127.0.0.1\nBob@buddy\npw\n", 0, false, nullptr, "Bob@buddy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + std::to_string(c.showSwitchDlg) + (c.yes ? " yes" : " no"));
        StartFrame();
        // A member has to be signed on first, otherwise the hand-over would be a first sign-on and
        // not a switch.
        ASSERT_EQ(frame->SignOn("ann@buddy", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        settings->SetShowSwitchDlg(c.showSwitchDlg);
        switchAnswer = c.yes;
        Take();
        HandOver(1, c.text);
        const std::vector<std::string> asked = Lines("dialog 154 ");
        if (c.asked)
            EXPECT_EQ(asked, std::vector<std::string>{"dialog 154 " + question + c.asked});
        else
            EXPECT_TRUE(asked.empty());
        // Read without waiting: the last name has already changed when the hand-over returns.
        EXPECT_EQ(settings->GetLastName(), c.signedOnAs);
        EXPECT_TRUE(Boxes().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(FrameHandoverTest, AMemberToAddShowsTheFrameAndReachesThePanel)
{
    StartFrame();
    struct Case
    {
        uint32_t code;
        std::string text;
        // The refused blocks come first: an empty name, one of 100 letters, an unknown code and a
        // sign-on text of 256 letters. The accepted one must stay last, because it leaves the
        // frame visible and its line in the log, which the loop does not empty.
        bool added;
    } cases[] = {
        {2, "", false},
        {2, std::string(100, 'n'), false},
        {3, "Ann", false},
        {1, std::string(256, 'h'), false},
        {2, "Ann", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        HandOver(c.code, c.text);
        EXPECT_EQ(frame->IsWindowVisible() != 0, c.added);
        EXPECT_EQ(log, c.added ? std::vector<std::string>{"add Ann"} : std::vector<std::string>{});
    }
}

TEST_F(FrameHandoverTest, CloseEndsTheProgramAfterTheQuestionWhenItIsAsked)
{
    StartFrame();
    struct Case
    {
        int showExitDlg;
        bool ok;
        std::vector<std::string> asked;
        bool quit;
    } cases[] = {
        {1, false, {"dialog 153"}, false},
        {1, true, {"dialog 153"}, true},
        {0, false, {}, true},
    };
    for (const Case& c : cases) {
        // Gives each row its own number in a failure message: 10, 11 and 0.
        SCOPED_TRACE(c.showExitDlg * 10 + c.ok);
        settings->SetShowExitDlg(c.showExitDlg);
        exitAnswer = c.ok;
        Take();
        frame->SendMessage(win::WM_CLOSE);
        EXPECT_EQ(log, c.asked);
        // This also takes the quit out of the queue, so a row does not find the one left by the
        // row before.
        EXPECT_EQ(QuitPosted(), c.quit);
        EXPECT_TRUE(frame->m_hWnd && win::IsWindow(frame->m_hWnd)) << "the window stays until the program ends";
    }
}

TEST_F(FrameHandoverTest, ExitAsksOnceHoweverManyClosesComeWhileTheQuestionIsOpen)
{
    StartFrame();
    settings->SetShowExitDlg(1);
    exitAnswer = true;
    // Runs inside the exit question, so both requests reach the frame while the outer one still
    // waits for its answer. Neither may open a second dialog or add a quit of its own.
    whileAskingExit = [&] {
        // Another program's close and the menu's Exit, each while the question is open.
        frame->SendMessage(win::WM_CLOSE);
        frame->SendMessage(win::WM_COMMAND, win::ID_APP_EXIT);
    };
    Take();
    frame->SendMessage(win::WM_COMMAND, win::ID_APP_EXIT);
    EXPECT_EQ(log, std::vector<std::string>{"dialog 153"});
    EXPECT_TRUE(QuitPosted());
    EXPECT_FALSE(QuitPosted()) << "one quit";
}

TEST_F(FrameHandoverTest, APlaceIsEnteredOnlyForTheFramesOwnMessage)
{
    StartFrame();
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    const int connection = server->memberConnection("ann@test");
    ASSERT_GE(connection, 0);
    // Searches everything the server has received on this member's connection, so an address
    // counts as entered only when the request really arrived there.
    const auto asked = [&](const std::string& address) {
        for (const std::string& f : server->frames(connection))
            if (f.find(address) != std::string::npos)
                return true;
        return false;
    };
    // Numbers that another program posts with 0x500 travel as they are: none is a place.
    for (win::LPARAM foreign : {win::LPARAM(0), win::LPARAM(1), win::LPARAM(0x7fff0000)})
        frame->PostMessage(CMainFrame::kEnterPlace, 0, foreign);
    frame->PostEnterPlace("zxbuddy://ads/page1");
    frame->PostEnterPlace("zxbuddy://ads/page2");
    // Waits for the later address. The two were posted in order, so the first must have arrived by
    // then and can be checked without a wait of its own.
    ASSERT_TRUE(Until([&] { return asked("zxbuddy://ads/page2"); }));
    EXPECT_TRUE(asked("zxbuddy://ads/page1"));
    // Each address went once; a copy is not entered again by a repeated number.
    frame->PostMessage(CMainFrame::kEnterPlace, 0, 1);
    win::test::PumpPending();
    // Lets the server catch up before counting, otherwise a second entry still on its way would be
    // missed and the count of 1 would prove nothing.
    server->sync();
    size_t entries = 0;
    for (const std::string& f : server->frames(connection))
        entries += f.find("zxbuddy://ads/page1") != std::string::npos;
    EXPECT_EQ(entries, 1u);
}

} // namespace
