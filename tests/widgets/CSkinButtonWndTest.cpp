// The picture buttons made of plain windows: their states under scripted mouse input, where a
// click goes, enabling, picture loading, and the blinking Participate button on the virtual
// clock.

#include "client/browser/spy/CBlinkButtonWnd.h"
#include "picture/CDib.h"
#include "platform/framework/CWinApp.h"
#include "tests/client/room/ButtonsTestSupport.h"
#include "widgets/CSkinButtonWnd.h"

#include <vector>

namespace {

using namespace strips;

// A parent between the frame and the button that records the commands it gets.
class CommandPanel : public win::CWnd
{
public:
    // Both words are kept as they came, so a test can check the id, the notification code and the
    // sending window.
    struct Command
    {
        win::WPARAM wParam;
        win::LPARAM lParam;
    };
    std::vector<Command> commands;

    // Reports the command as handled without calling the base, so nothing travels from here up to
    // the frame. What the frame records has reached it by another way.
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override
    {
        commands.push_back({wParam, lParam});
        return TRUE;
    }
};

constexpr win::UINT kButtonCommand = 150;

class SkinButtonWndTest : public StripsTest
{
protected:
    // Runs body with the frame as the application's main window and a panel of 300 x 200 at
    // (0, 0) in it.
    void InPanel(const std::function<void(StripOwnerFrame&, CommandPanel&)>& body)
    {
        InFrame(
            [&](StripOwnerFrame& frame) {
                win::CWinApp application("Buttons");
                // A click is expected both at the button's parent and at the frame, which is why
                // the frame is made the main window here.
                application.m_pMainWnd = &frame;
                CommandPanel panel;
                ASSERT_TRUE(panel.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE,
                                           win::CRect(0, 0, 300, 200), &frame, 10));
                body(frame, panel);
                panel.DestroyWindow();
                // The frame belongs to InFrame, so the application object ends without a pointer
                // to it.
                application.m_pMainWnd = nullptr;
            },
            buttons::kButtonsScript);
    }

    // A 24 x 20 button at (20, 20) of the panel with the four test pictures.
    static void MakeButton(CSkinButtonWnd& button, CommandPanel& panel)
    {
        // The four numbers are edges, not a size: 44 - 20 is 24 wide and 40 - 20 is 20 high. A
        // failed assertion returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(button.Create(&panel, 20, 20, 44, 40, kButtonCommand, FALSE, FALSE));
        // The pictures are given in the order of the states: 0 normal, 1 pressed, 2 hot, 3
        // disabled. GetState, SetState and the pictures array use the same numbers.
        ASSERT_EQ(button.SetBitmapIds(kNormal, kPressed, kHot, kDisabled), 1);
    }

    // The point (12, 10) is the middle of the 24 x 20 button. Each test picture is known by its
    // colour there.
    static win::COLORREF Centre(const CSkinButtonWnd& button) { return ScreenPixel(button, 12, 10); }
};

// One step of a scripted gesture of the mouse, at a point of the button's client area.
struct MouseStep
{
    enum Kind
    {
        Press,
        Move,
        Release
    } kind;
    int x, y;
    // The value of GetState right after this step: 0 for normal, 1 for pressed.
    int stateAfter;
};

TEST_F(SkinButtonWndTest, MouseGesturesGiveStatesAndAtMostOneCommand)
{
    struct Case
    {
        const char* what;
        std::vector<MouseStep> steps;
        size_t commands;
    };
    // The button covers 24 x 20, so (8, 8) and (10, 5) lie inside while (60, 5) and (120, 90) lie
    // outside. Leaving with the button held shows the normal state and coming back presses it
    // again; only the place of the release decides whether a command is sent.
    const Case cases[] = {
        {"click without moving", {{MouseStep::Press, 5, 5, 1}, {MouseStep::Release, 5, 5, 0}}, 1},
        {"press, move inside, release inside",
         {{MouseStep::Press, 5, 5, 1}, {MouseStep::Move, 8, 8, 1}, {MouseStep::Release, 8, 8, 0}},
         1},
        {"press, drag out, release outside",
         {{MouseStep::Press, 5, 5, 1}, {MouseStep::Move, 8, 8, 1}, {MouseStep::Move, 120, 90, 0},
          {MouseStep::Release, 120, 90, 0}},
         0},
        {"press, drag out and back, release inside",
         {{MouseStep::Press, 5, 5, 1}, {MouseStep::Move, 8, 8, 1}, {MouseStep::Move, 60, 5, 0},
          {MouseStep::Move, 10, 5, 1},
          {MouseStep::Release, 10, 5, 0}},
         1},
    };
    InPanel([&](StripOwnerFrame& frame, CommandPanel& panel) {
        for (const Case& c : cases) {
            CSkinButtonWnd button;
            // Each case gets a new button, but the frame and the panel live through all of them,
            // so their records are cleared next.
            MakeButton(button, panel);
            frame.commands.clear();
            panel.commands.clear();
            for (const MouseStep& step : c.steps) {
                if (step.kind == MouseStep::Press)
                    PressLeft(button, step.x, step.y);
                else if (step.kind == MouseStep::Move)
                    MoveOver(button, step.x, step.y);
                else
                    ReleaseLeft(button, step.x, step.y);
                EXPECT_EQ(button.GetState(), step.stateAfter) << c.what << " at (" << step.x << ", " << step.y << ")";
            }
            // Every case ends in state 0, so this checks that the picture on the screen has
            // followed the state back to normal.
            EXPECT_EQ(Centre(button), button.GetState() == 0 ? kNormalColor : kPressedColor) << c.what;
            // The drags out work only while the button gets the mouse from outside its area; a
            // capture kept after the release would go on taking input meant for other windows.
            EXPECT_EQ(win::GetCapture(), nullptr) << c.what;
            // Asserted, not just expected, because the first element of both records is read
            // below.
            ASSERT_EQ(frame.commands.size(), c.commands) << c.what;
            ASSERT_EQ(panel.commands.size(), c.commands) << c.what;
            if (c.commands) {
                EXPECT_EQ(frame.commands[0], kButtonCommand);
                // The panel gets the standard form of a click: the id in the low word,
                // notification code 0 in the high word, and the button's handle in lParam.
                EXPECT_EQ(panel.commands[0].wParam, win::MAKEWPARAM(kButtonCommand, 0));
                EXPECT_EQ(panel.commands[0].lParam, reinterpret_cast<win::LPARAM>(button.m_hWnd));
            }
            // The next case presses a button at the same place, and without this gap its press
            // could count as the second half of a double click.
            PastDoubleClick();
            button.DestroyWindow();
        }
    });
}

TEST_F(SkinButtonWndTest, EnableChangesOnlyBetweenDisabledAndNormal)
{
    struct Case
    {
        int from, flag, result, to;
    };
    // The result is 1 only when the state changes. Flag 1 acts on state 3 alone and gives 0, so a
    // hot button (2) stays hot; flag 0 takes any other state to 3 and reports 0 when it is 3
    // already.
    constexpr Case cases[] = {
        {2, 1, 0, 2}, {3, 1, 1, 0}, {0, 1, 0, 0}, {1, 0, 1, 3}, {2, 0, 1, 3}, {3, 0, 0, 3},
    };
    InPanel([&](StripOwnerFrame& frame, CommandPanel& panel) {
        CSkinButtonWnd button;
        MakeButton(button, panel);
        for (const Case& c : cases) {
            button.SetState(c.from);
            EXPECT_EQ(button.Enable(c.flag), c.result) << c.from << " " << c.flag;
            EXPECT_EQ(button.GetState(), c.to) << c.from << " " << c.flag;
        }
        // A disabled button shows its own picture and takes no notice of the mouse.
        button.Enable(0);
        EXPECT_EQ(Centre(button), kDisabledColor);
        // A press and release inside would send one command to each record if the button were
        // enabled.
        PressLeft(button, 5, 5);
        ReleaseLeft(button, 5, 5);
        EXPECT_EQ(button.GetState(), 3);
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_TRUE(panel.commands.empty());
    });
}

TEST_F(SkinButtonWndTest, PicturesLoadAllOrNone)
{
    InPanel([&](StripOwnerFrame&, CommandPanel& panel) {
        CSkinButtonWnd button;
        EXPECT_EQ(button.SetBitmapIds(kNormal, kPressed, kHot, kDisabled), 0) << "no window yet";
        MakeButton(button, panel);
        // With no id at all the call is refused and the pictures loaded before stay.
        EXPECT_EQ(button.SetBitmapIds(0, 0, 0, 0), 0);
        EXPECT_TRUE(button.pictures[0] && button.pictures[3]) << "nothing changes";

        // One picture that does not load drops all four.
        EXPECT_EQ(button.SetBitmapIds(kNormal, kPressed, 9999, kDisabled), 0);
        // The three ids that could be loaded are dropped together with 9999, so no state is left
        // with a picture from a half-finished set.
        for (const auto& p : button.pictures)
            EXPECT_EQ(p, nullptr);
        // Forces a paint at once, while there is no picture to draw.
        button.Invalidate();
        button.UpdateWindow();

        // An empty name frees that state's picture; with ...AndShow it keeps it.
        EXPECT_EQ(button.SetBitmapIds(kNormal, kPressed, kHot, kDisabled), 1);
        // The hot picture is given for state 0, so its colour in the centre shows that the new set
        // is in use while the state is still normal.
        EXPECT_EQ(button.SetBitmapIds(kHot, 0, 0, 0), 1);
        EXPECT_EQ(button.pictures[1], nullptr);
        EXPECT_EQ(Centre(button), kHotColor);
        button.ShowWindow(win::SW_HIDE);
        // State 1 has had no picture since the call before, so its 0 leaves it empty, while state
        // 3 gets one again. The call also shows the window that was just hidden.
        EXPECT_EQ(button.SetBitmapIdsAndShow(kNormal, 0, 0, kDisabled), 1);
        EXPECT_TRUE(button.IsWindowVisible());
        EXPECT_EQ(button.pictures[1], nullptr);
        EXPECT_NE(button.pictures[3], nullptr);
        EXPECT_EQ(Centre(button), kNormalColor);
        // A failed load empties this form's set too, including state 0, whose own id is good.
        EXPECT_EQ(button.SetBitmapIdsAndShow(kNormal, 9999, 0, 0), 0);
        EXPECT_EQ(button.pictures[0], nullptr);
    });
}

TEST_F(SkinButtonWndTest, ParticipateButtonBlinksEveryTwoSecondsAndRunsTheCommand)
{
    InPanel([&](StripOwnerFrame& frame, CommandPanel& panel) {
        CBlinkButtonWnd blink(app);
        // This button does not take everything it is given: the id 777 is not used, as the control
        // id reads 0, and the window stays hidden until blinking starts.
        ASSERT_TRUE(blink.Create(&panel, 20, 20, 44, 40, 777, TRUE, TRUE));
        EXPECT_EQ(blink.GetParent(), &panel);
        EXPECT_EQ(blink.GetWindowText(), "PARTICIPATE");
        EXPECT_EQ(blink.GetDlgCtrlID(), 0);
        EXPECT_FALSE(blink.IsWindowVisible());
        ASSERT_EQ(blink.SetBitmapIds(kNormal, kPressed, kHot, kDisabled), 1);

        blink.SetBlinking(1);
        EXPECT_TRUE(blink.IsWindowVisible());
        // The states every 1000 ms: the pictures change every 2000 ms.
        std::vector<int> seen;
        // Flips fall at 2000, 4000 and 6000 ms. The samples at 1000 to 6000 ms therefore read 0,
        // then 2 and 2, then 0 and 0, then 2.
        for (int i = 0; i < 6; ++i) {
            AdvanceAndPump(1000);
            seen.push_back(blink.GetState());
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 2, 2, 0, 0, 2}));
        AdvanceAndPump(1000); // state 2, a second before the next flip

        // Held down, it keeps the pressed picture; released inside, it runs Participate.
        PressLeft(blink, 5, 5);
        // Long enough for two flips, so a timer that still changed the state during a press would
        // show.
        AdvanceAndPump(4000);
        EXPECT_EQ(blink.GetState(), 1);
        EXPECT_EQ(Centre(blink), kPressedColor);
        ReleaseLeft(blink, 5, 5);
        // The click goes straight to the application object; neither the frame nor the panel hears
        // of it.
        EXPECT_EQ(app.participations, 1);
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_TRUE(panel.commands.empty());
        seen.clear();
        for (int i = 0; i < 4; ++i) {
            AdvanceAndPump(1000);
            seen.push_back(blink.GetState());
        }
        // Four samples a second apart cover one whole cycle of two flips, so two of them are hot
        // wherever in the cycle the release fell. Only the count is checked, not the order.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 2) << "it blinks again";

        blink.SetBlinking(0);
        EXPECT_EQ(blink.blinkTimer, 0u);
        EXPECT_FALSE(blink.IsWindowVisible());
        // Whichever state blinking stopped in is accepted; it must only stay the same from here
        // on.
        const int stopped = blink.GetState();
        AdvanceAndPump(5000);
        EXPECT_EQ(blink.GetState(), stopped);
    });
}

} // namespace
