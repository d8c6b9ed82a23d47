// The status bar's passing, standing and scrolling texts on the virtual clock, and the level meter
// that stands in it.

#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "tests/client/room/StripsTestSupport.h"

namespace strips {
namespace {

const char* const kPromptStrings = R"(
strings
    101 "Open the favourites\nFavourites"
end
)";

class CScrollStatusBarTest : public StripsTest
{
protected:
    static void MakeBar(CScrollStatusBar& bar, StripOwnerFrame& frame)
    {
        ASSERT_TRUE(bar.Create(&frame));
        frame.RecalcLayout();
        bar.SetText("Standing", TRUE, "");
    }
};

// What the first pane shows after each step, on the virtual clock.
TEST_F(CScrollStatusBarTest, PassingAndStandingTexts)
{
    InFrame([&](StripOwnerFrame& frame) {
        CScrollStatusBar bar(app);
        MakeBar(bar, frame);
        EXPECT_EQ(bar.GetPaneText(0), "Standing");
        EXPECT_GT(bar.GetHeight(), 0);

        // An empty passing text shows the standing one and starts no timer.
        bar.SetText("", FALSE, "");
        EXPECT_EQ(bar.GetPaneText(0), "Standing");
        EXPECT_EQ(bar.timerId, 0u);

        // A passing text stays 11 seconds; its follow-up then stands.
        bar.SetText("Passing", FALSE, "Follow-up");
        EXPECT_EQ(bar.timerId, CScrollStatusBar::kTimerId);
        AdvanceAndPump(10900);
        EXPECT_EQ(bar.GetPaneText(0), "Passing");
        AdvanceAndPump(200);
        EXPECT_EQ(bar.GetPaneText(0), "Follow-up");
        EXPECT_EQ(bar.timerId, 0u);

        // Without a follow-up the standing text comes back; a sticky text never passes.
        bar.SetText("Passing again", FALSE, "");
        AdvanceAndPump(11100);
        EXPECT_EQ(bar.GetPaneText(0), "Follow-up");
        bar.SetText("Sticky", TRUE, "");
        AdvanceAndPump(30000);
        EXPECT_EQ(bar.GetPaneText(0), "Sticky");
    });
}

// The frame's menu prompts show; its idle prompt ("Ready", string 57345) and the text "bla"
// never replace the standing text; an idle update keeps what the pane shows.
TEST_F(CScrollStatusBarTest, FramePromptsAndTheIdlePromptLeaveTheStandingText)
{
    InFrame(
        [&](StripOwnerFrame& frame) {
            CScrollStatusBar bar(app);
            MakeBar(bar, frame);
            win::test::PumpPending(); // the frame's own first idle prompt
            EXPECT_EQ(bar.GetPaneText(0), "Standing");
            frame.SendMessage(win::WM_SETMESSAGESTRING, 101);
            EXPECT_EQ(bar.GetPaneText(0), "Open the favourites");
            frame.SendMessage(win::WM_SETMESSAGESTRING, win::AFX_IDS_IDLEMESSAGE);
            EXPECT_EQ(bar.GetPaneText(0), "Standing");
            bar.SetWindowText("bla");
            EXPECT_EQ(bar.GetPaneText(0), "Standing");
            bar.SetText("bla", TRUE, "");
            EXPECT_EQ(bar.GetPaneText(0), "Standing");
            IdleUpdate(frame);
            EXPECT_EQ(bar.GetPaneText(0), "Standing");
        },
        kPromptStrings);
}

// A scrolling text moves in 2 pixels a tick (the platform's shortest timer period, though 1 ms
// is asked for) from the pane's right edge; once it has left the pane
// at the left it comes in at the right again. A text set meanwhile ends the scroll and the
// scrolled text stays, still.
TEST_F(CScrollStatusBarTest, ScrollingTextStartsAgainAtTheRightOnceItHasLeft)
{
    InFrame([&](StripOwnerFrame& frame) {
        CScrollStatusBar bar(app);
        MakeBar(bar, frame);
        const win::COLORREF blue = win::RGB(0, 0, 255);
        bar.SetPaneText("Scrolling news of the community", blue);
        EXPECT_TRUE(bar.scrolling);
        EXPECT_EQ(bar.GetPaneText(0), "");
        EXPECT_EQ(bar.standingText, "");
        win::CRect pane;
        bar.GetItemRect(0, &pane);
        pane.DeflateRect(1, 1);
        const int limit = pane.Width() + bar.scrollWidth;
        ASSERT_GT(bar.scrollWidth, 0);
        auto bluePixelsFrom = [&](int x0) {
            int n = 0;
            for (int x = x0; x < pane.right; ++x)
                for (int y = pane.top; y < pane.bottom; ++y)
                    n += ScreenPixel(bar, x, y) == blue;
            return n;
        };
        int ticks = 0;
        while (bar.scrollOffset < limit && ticks < 10000) {
            AdvanceAndPump(win::USER_TIMER_MINIMUM);
            ++ticks;
            ASSERT_EQ(bar.scrollOffset, 2 * ticks);
        }
        EXPECT_EQ(bluePixelsFrom(pane.left), 0) << "the text has left the pane";
        AdvanceAndPump(win::USER_TIMER_MINIMUM);
        EXPECT_EQ(bar.scrollOffset, 0);
        for (int i = 0; i < 10; ++i)
            AdvanceAndPump(win::USER_TIMER_MINIMUM);
        EXPECT_EQ(bar.scrollOffset, 20);
        EXPECT_GT(bluePixelsFrom(pane.right - 20), 0);
        EXPECT_EQ(bluePixelsFrom(pane.left), bluePixelsFrom(pane.right - 20)) << "only at the right edge";

        bar.SetText("Still", FALSE, "");
        EXPECT_FALSE(bar.scrolling);
        EXPECT_EQ(bar.GetPaneText(0), "Still");
        AdvanceAndPump(11000);
        EXPECT_EQ(bar.GetPaneText(0), "");
    });
}

// The meter at 0, 50 and 100: at 50 a 100-pixel blue bar in a black frame on white; at 0 and 100
// only the button face.
TEST_F(CScrollStatusBarTest, LevelMeterAtZeroHalfAndFull)
{
    InFrame([&](StripOwnerFrame& frame) {
        CScrollStatusBar bar(app);
        MakeBar(bar, frame);
        CLevelMeter meter(&bar, app);
        ASSERT_TRUE(meter.Create());
        meter.MoveWindow(200, 5, 200, 10);
        const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE) & 0xFFFFFF;
        const win::COLORREF black = win::RGB(0, 0, 0), blue = win::RGB(0, 0, 255),
                            white = win::RGB(255, 255, 255);
        struct Case
        {
            int value;
            win::COLORREF frameCorner, inside, barEnd, beyond;
        };
        for (const Case c : {Case{0, face, face, face, face}, Case{50, black, blue, black, white},
                             Case{100, face, face, face, face}}) {
            meter.SetValue(c.value);
            EXPECT_EQ(ScreenPixel(meter, 0, 0), c.frameCorner) << c.value;
            EXPECT_EQ(ScreenPixel(meter, 50, 5), c.inside) << c.value;
            EXPECT_EQ(ScreenPixel(meter, 99, 5), c.barEnd) << c.value;
            EXPECT_EQ(ScreenPixel(meter, 100, 5), c.beyond) << c.value;
            EXPECT_EQ(ScreenPixel(meter, 199, 9), c.beyond) << c.value;
        }
        EXPECT_EQ(meter.GetDlgCtrlID(), 1);
    });
}

} // namespace
} // namespace strips
