// kesto's tray icon: its blink on the frame's timer, its menu and double click, the icon going
// with the frame, and minimizing to it behind a zooming rectangle on the virtual clock, with the
// notice after it; without a notification host the frame minimizes as any window does.

#include "buddylist/frame/CTrayIcon.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/client/room/promo/ScreenOutline.h"

#include <optional>

using namespace frametest;
using roomtest::Box;
using roomtest::OutlineOnScreen;

namespace {

// The leading space separates the icon's number from the tip, as the recording hook logs "tray
// <icon> <tip>"; a test writes "tray 160" + kTip for a whole line.
const std::string kTip = " Double-click to activate VOzeda Buddy List";

class FrameTrayTest : public FrameTest
{
protected:
    void SetUp() override
    {
        // The flag makes StartFrame call Initialize instead of CreateFrame.
        FrameTest::SetUp();
        initializeFrame = true;
    }
    void TearDown() override
    {
        // The base TearDown clears the tray, message box and shell hooks but not this one, which
        // Minimize sets; left in place it would answer later tests with this test's icon place.
        win::SetShellTrayRectHook(nullptr);
        FrameTest::TearDown();
    }
    // The tray lines logged since the last look.
    std::vector<std::string> TrayLines()
    {
        std::vector<std::string> lines = Lines("tray ");
        // The whole log goes, not just the tray lines, so any other line a test wants must be read
        // before this call.
        log.clear();
        return lines;
    }
    void Advance(uint64_t ms)
    {
        // Moving the virtual clock handles nothing by itself; the pump after it delivers the
        // timers that have come due.
        win::clock::Advance(ms);
        win::test::PumpPending();
    }
    // KillTimer is the probe, so a true answer means the timer has just been killed. The tests ask
    // once they expect the timer to have stopped, when the probe changes nothing.
    bool TimerRuns(win::UINT_PTR id)
    {
        // Killing a timer that does not run fails; one that ran is started again.
        if (!win::KillTimer(frame->m_hWnd, id))
            return false;
        return true;
    }
};

// With a count of 2 the first tick shows icon 161 and the second shows 160 again; after the third
// step the count is 0 and the timer is gone.
TEST_F(FrameTrayTest, BlinkingTwiceShowsTheBlinkingIconForOneTickThenTheNormalOneAndStops)
{
    StartFrame();
    EXPECT_EQ(TrayLines(), std::vector<std::string>{"tray 160" + kTip}) << "added with the frame";
    EXPECT_EQ(trayCalls, std::vector<win::DWORD>{win::NIM_ADD});
    frame->StartBlink(2);
    Advance(CMainFrame::kBlinkStepMs);
    EXPECT_EQ(TrayLines(), std::vector<std::string>{"tray 161" + kTip});
    Advance(CMainFrame::kBlinkStepMs);
    EXPECT_EQ(TrayLines(), std::vector<std::string>{"tray 160" + kTip});
    Advance(CMainFrame::kBlinkStepMs);
    EXPECT_EQ(frame->BlinkCount(), 0);
    EXPECT_FALSE(TimerRuns(CMainFrame::kBlinkTimer)) << "the timer stopped";
    Advance(10 * CMainFrame::kBlinkStepMs);
    EXPECT_TRUE(TrayLines().empty());
    // The icon is changed in place: the last shell call is a modify, not a removal or a second
    // add.
    EXPECT_EQ(trayCalls.back(), win::NIM_MODIFY);
}

// Ticks fall at whole steps from the first StartBlink. The call at one and a half steps sets the
// count to 4, so the tick at step 2 shows 161 again, where the old count would have shown 160. The
// next three ticks show 160, 161 and 160.
TEST_F(FrameTrayTest, ASecondBlinkDuringABlinkRestartsTheCountOnTheRunningTimer)
{
    StartFrame();
    TrayLines();
    frame->StartBlink(2);
    Advance(CMainFrame::kBlinkStepMs);
    EXPECT_EQ(TrayLines(), std::vector<std::string>{"tray 161" + kTip});
    // Two halves make a whole step only while kBlinkStepMs is even, as the division drops a
    // remainder; an odd value would leave the clock one millisecond short of the tick.
    Advance(CMainFrame::kBlinkStepMs / 2);
    frame->StartBlink(4);
    // The timer keeps its beat: the next tick comes half a step later, not a whole step.
    Advance(CMainFrame::kBlinkStepMs / 2);
    EXPECT_EQ(TrayLines(), std::vector<std::string>{"tray 161" + kTip});
    // Three of the six steps change the icon; the rest give the timer room to stop and show that
    // no further line is logged.
    for (int i = 0; i < 6; ++i)
        Advance(CMainFrame::kBlinkStepMs);
    EXPECT_EQ(TrayLines(), (std::vector<std::string>{"tray 160" + kTip, "tray 161" + kTip, "tray 160" + kTip}));
    EXPECT_FALSE(TimerRuns(CMainFrame::kBlinkTimer));
}

// A window that owns the tray menu: it reads the menu as it opens, closes it, and keeps the
// commands it is sent.
class MenuOwner : public win::CWnd
{
public:
    // The menu is only remembered here and is read in OnEnterIdle, once it is open and waiting for
    // input.
    void OnInitMenuPopup(win::CMenu* popup, win::UINT, win::BOOL) override { m_popup = popup ? popup->m_hMenu : nullptr; }
    void OnEnterIdle(win::UINT, win::CWnd*) override
    {
        // Clearing the handle after one reading keeps a further idle message from listing the
        // items twice.
        if (!m_popup)
            return;
        for (int i = 0; i < win::GetMenuItemCount(m_popup); ++i) {
            char text[128] = {};
            win::GetMenuString(m_popup, i, text, sizeof text, win::MF_BYPOSITION);
            const win::UINT state = win::GetMenuState(m_popup, i, win::MF_BYPOSITION);
            items.push_back((state & win::MF_SEPARATOR) ? "-" : std::string(text) + ((state & win::MF_DEFAULT) ? " (bold)" : ""));
        }
        m_popup = nullptr;
        // The menu runs its own message loop, so the call that opened it returns only when the
        // menu closes. Ending it picks no item, so the right-click case expects no command.
        win::EndMenu();
    }
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM) override
    {
        commands.push_back(win::LOWORD(wParam));
        return TRUE;
    }
    std::vector<std::string> items;
    std::vector<win::UINT> commands;

private:
    win::HMENU m_popup = nullptr;
};

TEST_F(FrameTrayTest, ARightClickOpensMenu101WithItsDefaultAndADoubleClickSendsItsFirstCommand)
{
    StartFrame();
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, win::AfxRegisterWndClass(0), "owner", win::WS_POPUP | win::WS_VISIBLE, 10, 10,
                               50, 50, nullptr, nullptr));
    CTrayIcon tray;
    tray.SetNotificationWnd(owner.m_hWnd, CMainFrame::kTrayMessage);
    // One row per icon number and mouse message: the result OnTrayNotification must give, whether
    // the menu opens, and the commands the owner receives. Icon 102 gets 0 even for the messages
    // that icon 101 handles.
    const struct
    {
        win::WPARAM id;
        win::LPARAM mouse;
        win::LRESULT handled;
        bool menu;
        std::vector<win::UINT> commands;
    } cases[] = {
        {101, win::WM_RBUTTONUP, 1, true, {}},
        {101, win::WM_LBUTTONDBLCLK, 1, false, {CMainFrame::kOpenBuddyList}},
        {101, win::WM_LBUTTONUP, 0, false, {}},
        {101, win::WM_RBUTTONDOWN, 0, false, {}},
        {102, win::WM_RBUTTONUP, 0, false, {}},
        {102, win::WM_LBUTTONDBLCLK, 0, false, {}},
    };
    const std::vector<std::string> menu101{"&Open Raruviz Buddy List (bold)", "&About ...", "-", "&Member Directory",
                                           "&Launch Raruviz", "-", "Exit"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.mouse));
        owner.items.clear();
        owner.commands.clear();
        EXPECT_EQ(tray.OnTrayNotification(c.id, c.mouse), c.handled);
        // The pump comes before the checks so that a command posted to the owner, rather than
        // sent, has arrived too.
        win::test::PumpPending();
        EXPECT_EQ(owner.items, c.menu ? menu101 : std::vector<std::string>{});
        EXPECT_EQ(owner.commands, c.commands);
    }
    owner.DestroyWindow();
}

TEST_F(FrameTrayTest, ADoubleClickShowsTheHiddenFrameAndTheIconGoesWithTheFrame)
{
    StartFrame();
    ASSERT_FALSE(frame->IsWindowVisible());
    frame->SendMessage(CMainFrame::kTrayMessage, CTrayIcon::kMenu, win::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(win::GetForegroundWindow(), frame->m_hWnd);
    trayCalls.clear();
    frame->DestroyWindow();
    // TearDown uses any frame pointer that is not null, so it must be cleared once the window has
    // been destroyed.
    frame = nullptr;
    EXPECT_EQ(trayCalls, std::vector<win::DWORD>{win::NIM_DELETE});
}

// The second case adds the icon while a host answers and then takes the host away, so the frame
// must find this out when it minimizes. In both cases it becomes iconic, with no zoom and no
// notice.
TEST_F(FrameTrayTest, WithoutAHostTheFrameMinimizesAsAnyWindowAndARestoreBringsItBack)
{
    const struct
    {
        const char* what;
        bool hostAtStart;
    } cases[] = {{"no host from the start", false}, {"the host went away", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trayHost = c.hostAtStart;
        StartFrame();
        EXPECT_EQ(frame->GetTrayIcon().IsShown(), c.hostAtStart);
        trayHost = false;
        frame->ShowWindow(win::SW_SHOW);
        Take();
        frame->SendMessage(win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        EXPECT_TRUE(frame->IsIconic());
        EXPECT_TRUE(frame->IsWindowVisible()) << "a minimized window, not a hidden one";
        EXPECT_EQ(frame->AnimationStep(), 0);
        EXPECT_EQ(OutlineOnScreen(), std::nullopt);
        // A second of virtual time gives a late animation or notice the chance to appear before
        // the log is checked.
        Advance(1000);
        EXPECT_FALSE(Logged("dialog 152"));
        frame->SendMessage(win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        EXPECT_FALSE(frame->IsIconic());
        EXPECT_TRUE(frame->IsWindowVisible());
        // Emptied just before the frame goes, so the check below sees only calls made by its
        // destruction: an icon already lost must not be deleted again.
        trayCalls.clear();
        frame->DestroyWindow();
        frame = nullptr;
        EXPECT_TRUE(trayCalls.empty()) << "no icon to remove";
    }
}

class FrameMinimizeTest : public FrameTrayTest
{
protected:
    // The frame shown at a known place; the minimize animation run to its end, every outline it
    // leaves on the screen after each tick kept.
    std::vector<std::optional<Box>> Minimize(std::optional<win::RECT> area, int showMinInfo)
    {
        // The hook stays set after Minimize returns, so it captures the area by value. It answers
        // FALSE when there is no area or another icon is asked for, which stands for an icon whose
        // place is unknown.
        win::SetShellTrayRectHook([area](win::HWND, win::UINT id, win::RECT* rect) {
            if (!area || id != CTrayIcon::kMenu)
                return FALSE;
            *rect = *area;
            return TRUE;
        });
        StartFrame();
        settings->SetShowMinInfo(showMinInfo);
        frame->ShowWindow(win::SW_SHOW);
        frame->MoveWindow(100, 100, 202, 400);
        win::test::PumpPending();
        // Read back from the window instead of taken from the numbers above, since the expected
        // outlines are worked out from where the window really is.
        frame->GetWindowRect(&start);
        Take();
        whileNoticeShown = [&] { noticeOutline = OutlineOnScreen(); };
        std::vector<std::optional<Box>> outlines;
        frame->SendMessage(win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        EXPECT_FALSE(frame->IsWindowVisible()) << "hidden at once";
        outlines.push_back(OutlineOnScreen());
        // AnimationStep returns to 0 when the zoom is over; the limit of 20 keeps a zoom that
        // never ends from hanging the test. The outline before the first tick is already stored,
        // so ten ticks give eleven entries.
        for (int i = 0; i < 20 && frame->AnimationStep() != 0; ++i) {
            Advance(CMainFrame::kMinimizeStepMs);
            outlines.push_back(OutlineOnScreen());
        }
        return outlines;
    }

    win::RECT start{};
    // The outer optional is empty until the notice has been shown; the inner one is empty when no
    // outline was on the screen at that moment.
    std::optional<std::optional<Box>> noticeOutline;
};

TEST_F(FrameMinimizeTest, TheRectangleZoomsTowardTheIconAndLeavesTheScreenAsItWas)
{
    const win::RECT area{900, 740, 916, 756};
    std::vector<std::optional<Box>> outlines = Minimize(area, 1);
    // Step 0 and the moves of steps 2 to 10, then the last erase.
    ASSERT_EQ(outlines.size(), 11u);
    const Box first(start.left - 5, start.top - 5, start.right + 5, start.bottom + 5);
    EXPECT_EQ(outlines[0], first);
    // The first move by hand: a third of the way to the area's corner, then 10 per cent smaller
    // about the bottom-right corner.
    const int dx = (area.left - first.right) / 3, dy = (area.top - first.bottom) / 3;
    const int w = first.right - first.left, h = first.bottom - first.top;
    const Box second(first.right + dx - (w - w * 10 / 100), first.bottom + dy - (h - h * 10 / 100), first.right + dx,
                     first.bottom + dy);
    EXPECT_EQ(outlines[1], second);
    // Entry 10 is the empty one after the last erase, so the loop ends at 9. Each assertion guards
    // the reads below it from an empty entry.
    for (size_t i = 2; i < 10; ++i) {
        ASSERT_TRUE(outlines[i]) << i;
        EXPECT_LT(outlines[i]->right - outlines[i]->left, outlines[i - 1]->right - outlines[i - 1]->left) << i;
        EXPECT_GT(outlines[i]->right, outlines[i - 1]->right) << "toward the icon " << i;
        EXPECT_GT(outlines[i]->bottom, outlines[i - 1]->bottom) << i;
    }
    EXPECT_EQ(outlines.back(), std::nullopt) << "the screen as the windows draw it";
    EXPECT_FALSE(TimerRuns(CMainFrame::kMinimizeTimer));
    EXPECT_TRUE(Logged("dialog 152"));
    ASSERT_TRUE(noticeOutline);
    EXPECT_EQ(*noticeOutline, std::nullopt) << "the notice comes after the last erase";
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->GetTrayIcon().IsShown());

    // Back from the tray: restored, not a minimized window.
    frame->SendMessage(CMainFrame::kTrayMessage, CTrayIcon::kMenu, win::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->IsIconic());
}

// With no area the hook answers FALSE, so there is no corner to move to: the right and bottom
// edges stay 5 outside the window's own while the width still shrinks at each step.
TEST_F(FrameMinimizeTest, WithoutTheIconsPlaceTheRectangleShrinksInPlaceAndTheNoticeCanBeOff)
{
    std::vector<std::optional<Box>> outlines = Minimize(std::nullopt, 0);
    ASSERT_EQ(outlines.size(), 11u);
    for (size_t i = 1; i < 10; ++i) {
        ASSERT_TRUE(outlines[i]) << i;
        EXPECT_EQ(outlines[i]->right, start.right + 5) << "the bottom-right corner stays " << i;
        EXPECT_EQ(outlines[i]->bottom, start.bottom + 5) << i;
        EXPECT_LT(outlines[i]->right - outlines[i]->left, outlines[i - 1]->right - outlines[i - 1]->left) << i;
    }
    EXPECT_EQ(outlines.back(), std::nullopt);
    EXPECT_FALSE(Logged("dialog 152")) << "showmininfo 0";
}

} // namespace
