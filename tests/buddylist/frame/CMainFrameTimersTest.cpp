// kesto's main frame on the virtual clock: the idle question and the sign-off that follows it,
// the sign-on controller's retries on the frame's timers, and the order of the exit.

#include "buddylist/core/KestoFolder.h"
#include "tests/buddylist/frame/FrameKit.h"

#include <filesystem>

using namespace frametest;

namespace {

// Fixture whose minutes pass on the virtual clock, so ten idle minutes take no real waiting.
class FrameTimersTest : public FrameTest
{
protected:
    // The idle minutes must be set before SignOn, which starts the timer from them; 0 leaves it
    // off. The pump and Take clear away what the sign-on left queued or logged.
    void SignedOn(int idleMinutes)
    {
        StartFrame();
        settings->m_idleMinutes = idleMinutes;
        ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        win::test::PumpPending();
        Take();
    }
    // Whole lines are compared, so "dialog 432 closed" is not counted as a question.
    int Questions() const { return static_cast<int>(std::count(log.begin(), log.end(), "dialog 432")); }
};

// Nine minutes pass quietly and the tenth opens the question. The answer callback then runs inside
// that same timer call and moves the clock to minute 11, where the frame closes the dialog and
// signs off.
TEST_F(FrameTimersTest, AnUnansweredIdleQuestionIsClosedAMinuteLaterAndSignsOff)
{
    SignedOn(10);
    ASSERT_TRUE(frame->IdleTimerRunning());
    int minutesOpen = 0;
    // The dialog is modal: the frame's timers keep coming while it is open.
    stayOnline = [&] {
        // The limit of 3 ends the loop even if the frame never closes the dialog; minutesOpen
        // would then be 3 and the check for 1 would fail.
        while (!stayOnlineClosed && minutesOpen < 3) {
            RunMinutes(1);
            ++minutesOpen;
        }
        return false;
    };
    RunMinutes(9);
    EXPECT_EQ(Questions(), 0);
    RunMinutes(1);
    EXPECT_EQ(Questions(), 1) << "asked at 10 minutes";
    EXPECT_EQ(minutesOpen, 1) << "closed at 11";
    EXPECT_TRUE(Logged("dialog 432 closed"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"For your protection you have been disconnected. Come back soon."});
    EXPECT_FALSE(frame->IsServiceUp());
    EXPECT_FALSE(frame->IdleTimerRunning());
    EXPECT_EQ(settings->GetLastName(), "ann@test") << "the credentials stay";
    EXPECT_EQ(settings->GetPassword(), "pw");
}

// The count starts again at the answer: asked at minute 10, silent up to 19, asked again at 20.
// Passing minute 11 still signed on shows that the yes also cancelled the sign-off.
TEST_F(FrameTimersTest, AnsweringYesStartsANewCount)
{
    SignedOn(10);
    stayOnline = [] { return true; };
    RunMinutes(10);
    ASSERT_EQ(Questions(), 1);
    RunMinutes(9);
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(frame->IsServiceUp()) << "no sign-off a minute after the answer";
    RunMinutes(1);
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameTimersTest, APassingFailureIsRetriedOnTheFramesTimersUntilASignOnSucceeds)
{
    SignedOn(0);
    places->model()->withdrawService(kBuddyService);
    ASSERT_TRUE(Until([&] { return !frame->IsServiceUp(); }));
    // The service is announced again before the error is reported, so that a retry has something
    // to connect to.
    places->model()->announceService({kBuddyService, 327, 0, {}});
    frame->ReportSignOnError(206);
    win::test::PumpPending();
    ASSERT_TRUE(frame->GetSignOnController().Retrying());
    EXPECT_TRUE(Boxes().empty()) << "a passing failure is retried without a word";
    // Moves at most 30 virtual seconds in steps of one, pumping after each so that a due timer is
    // delivered before the clock goes on. It stops as soon as a retry has brought the service up.
    for (int second = 0; second < 30 && !frame->IsServiceUp(); ++second) {
        win::clock::Advance(1000);
        win::test::PumpPending();
    }
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    EXPECT_FALSE(frame->GetSignOnController().Retrying());
}

TEST_F(FrameTimersTest, TheExitSavesTheListBeforeTheSettingsAndClosesTheWindowsLast)
{
    SignedOn(0);
    auto group = std::make_unique<CBuddyNode>("Pals", "Pals", true, true);
    ASSERT_TRUE(frame->GetBuddyManager().AddNode(group, nullptr, nullptr));
    const std::string listFile = kesto::PathInFolder(settings->GetListFileName());
    // Any earlier file is removed after the group was added, so the file found at the end can only
    // have been written by Shutdown.
    std::filesystem::remove(listFile);
    Take();
    frame->Shutdown();
    // An ASSERT, because the lines below index the log.
    ASSERT_EQ(log.size(), 3u);
    // The rectangle comes before the settings are saved; noted later, it would miss the file.
    EXPECT_EQ(log[0].rfind("rect ", 0), 0u);
    EXPECT_EQ(log[1], "settings Save");
    EXPECT_EQ(log[2], "windows closed");
    EXPECT_TRUE(std::filesystem::exists(listFile));
    std::string text;
    // Any result but 0 is a failure: the library no longer answers once the exit has stopped it.
    EXPECT_NE(zxApiGetServerParam("", 1017, text, 256), 0u) << "the front end stopped";
}

TEST_F(FrameTimersTest, TheStoredRectangleIsUsedAsItIsAndStoredBackAtTheExit)
{
    struct Case
    {
        SettingsRect stored;
        // Both rectangles are 202 wide, the frame's fixed width, and 400 and 450 high, above the
        // least height of 300. The size limits therefore leave them alone and they can come back
        // unchanged.
        int onTop;
    } cases[] = {{{20, 30, 222, 430}, 1}, {{40, 50, 242, 500}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onTop);
        initializeFrame = true;
        StartFrame(true, {}, [&](CSettings& s) {
            s.SetWindowRect(c.stored.left, c.stored.top, c.stored.right, c.stored.bottom);
            s.SetAlwaysOnTop(c.onTop);
        });
        // Both sides are turned into a bool first, as the masked style is a bit value and not 1.
        EXPECT_EQ((win::GetWindowLong(frame->m_hWnd, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0, c.onTop != 0);
        EXPECT_TRUE(Logged("tray 160 Double-click to activate VOzeda Buddy List"));
        EXPECT_EQ(frame->GetBuddyManager().GetGroupCount(), 2) << "the default list loaded";
        Take();
        frame->Shutdown();
        const std::string rect = "rect " + std::to_string(c.stored.left) + " " + std::to_string(c.stored.top) +
                                 " " + std::to_string(c.stored.right) + " " + std::to_string(c.stored.bottom);
        EXPECT_TRUE(Logged(rect)) << (log.empty() ? "" : log.front());
        TearDown();
        SetUp();
    }
}

} // namespace
