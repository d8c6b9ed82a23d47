// The name bubble on the virtual clock: its delays, hiding and cancelling, centring, and its size
// and colour.

#include "resources/ZxRes.h"
#include "tests/client/room/StripsTestSupport.h"
#include "widgets/CNameBubble.h"

namespace strips {
namespace {

using win::CRect;

class CNameBubbleTest : public StripsTest
{
};

// The first bubble appears after the 100 ms placement and one more second; while bubbles keep
// being shown the next comes right after its placement; Cancel brings the second back.
TEST_F(CNameBubbleTest, AppearsAfterTheRestThenAtOnceUntilCancelled)
{
    InFrame([](StripOwnerFrame& frame) {
        CNameBubble bubble;
        ASSERT_TRUE(bubble.Create(&frame));
        bubble.ShowFor(100, 50, "Alice", 7);
        AdvanceAndPump(1000);
        EXPECT_FALSE(bubble.IsWindowVisible());
        AdvanceAndPump(100);
        ASSERT_TRUE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), win::CPoint(100, 50));
        EXPECT_EQ(bubble.value, 7);
        EXPECT_EQ(bubble.GetWindowText(), "Alice");

        bubble.ShowFor(200, 60, "Bob", 8);
        EXPECT_FALSE(bubble.IsWindowVisible()); // hidden until it is placed
        AdvanceAndPump(CNameBubble::kPlaceDelay);
        EXPECT_TRUE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), win::CPoint(200, 60));

        bubble.Cancel();
        EXPECT_FALSE(bubble.IsWindowVisible());
        bubble.ShowFor(100, 50, "Carol", 9);
        AdvanceAndPump(1000);
        EXPECT_FALSE(bubble.IsWindowVisible());
        AdvanceAndPump(100);
        EXPECT_TRUE(bubble.IsWindowVisible());
        // An empty text only hides the bubble.
        bubble.ShowFor(100, 50, "", 0);
        AdvanceAndPump(2000);
        EXPECT_FALSE(bubble.IsWindowVisible());
    });
}

// Hide stops the timer and a placement still waiting; so does Cancel, which also brings the
// one-second delay back, while after Hide the next bubble comes without it.
TEST_F(CNameBubbleTest, HideAndCancelStopWhatIsPending)
{
    InFrame([](StripOwnerFrame& frame) {
        struct Case
        {
            bool cancel;
            uint64_t after; // ms after ShowFor: 50 while placing, 500 while waiting for the second
        };
        for (const Case c : {Case{false, 50}, Case{false, 500}, Case{true, 50}, Case{true, 500}}) {
            CNameBubble bubble;
            ASSERT_TRUE(bubble.Create(&frame));
            bubble.ShowFor(300, 40, "Shown before", 1);
            AdvanceAndPump(1100);
            ASSERT_TRUE(bubble.IsWindowVisible());
            bubble.Hide();

            bubble.ShowFor(120, 80, "Dave", 2);
            AdvanceAndPump(c.after);
            c.cancel ? bubble.Cancel() : bubble.Hide();
            AdvanceAndPump(3000);
            EXPECT_FALSE(bubble.IsWindowVisible()) << c.cancel << " " << c.after;
            EXPECT_EQ(bubble.timerState, CNameBubble::kTimerNone);
            if (c.after < CNameBubble::kPlaceDelay) {
                EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), win::CPoint(300, 40)) << "never placed";
            }

            bubble.ShowFor(120, 80, "Eve", 3);
            AdvanceAndPump(CNameBubble::kPlaceDelay);
            EXPECT_EQ(bool(bubble.IsWindowVisible()), !c.cancel) << c.cancel;
        }
    });
}

// A negative x centres the bubble on -x. Its size follows its lines: the widest line and every
// line's height, with three border widths on each side; it shows the edition's colour 6.
TEST_F(CNameBubbleTest, CentringSizeAndColour)
{
    InFrame([](StripOwnerFrame& frame) {
        CNameBubble bubble;
        ASSERT_TRUE(bubble.Create(&frame));
        const int by = win::GetSystemMetrics(win::SM_CYBORDER);
        auto sizeFor = [&](const char* text) {
            bubble.ShowFor(10, 10, text, 0);
            return ScreenRectOf(bubble).Size();
        };
        const win::CSize one = sizeFor("one"), longer = sizeFor("a longer line");
        const win::CSize both = sizeFor("one\na longer line");
        EXPECT_LT(one.cx, longer.cx);
        EXPECT_EQ(both.cx, longer.cx);
        EXPECT_EQ(one.cy, longer.cy);
        EXPECT_EQ(both.cy - 6 * by, 2 * (one.cy - 6 * by));
        EXPECT_GE(CNameBubble::GetLineHeight(), one.cy);

        bubble.ShowFor(-300, 40, "Centred on 300", 0);
        AdvanceAndPump(CNameBubble::kPlaceDelay + CNameBubble::kShowDelay);
        const CRect at = ScreenRectOf(bubble);
        EXPECT_EQ(at.left, 300 - at.Width() / 2);
        EXPECT_EQ(at.top, 40);
        EXPECT_EQ(ScreenPixel(bubble, 0, 0), ::GetColor(6) & 0xFFFFFF);
    });
}

} // namespace
} // namespace strips
