/*
 * Checks the arithmetic behind two dialog drawings with plain numbers and no window. For the row
 * of dots it covers which dot is green or red and where it sits, with GreenDot reducing the
 * colours of one state to a single dot number. For the progress bar it compares fill and percent
 * against a table.
 */
#include "client/media/display/CallIndicator.h"
#include "client/media/display/TransferProgress.h"

#include <gtest/gtest.h>

namespace display {
namespace {

// The green dot of each state, 0 when none is green.
int GreenDot(int indicator)
{
    int green = 0;
    // The scan goes on after a hit, so a second green dot fails the test instead of staying
    // hidden.
    for (int dot = 1; dot <= kIndicatorDots; ++dot)
        if (IndicatorDotColour(indicator, dot) == DotColour::Green) {
            EXPECT_EQ(green, 0) << "two green dots at " << indicator;
            green = dot;
        }
    return green;
}

TEST(CallIndicatorTest, GreenDotRunsAcrossWithOneTickInFifteenOnNoDot)
{
    struct Case
    {
        int indicator;
        int greenDot;
    };
    // The pattern repeats every 15 ticks: 16 leaves 1, while 15 and 30 leave 0 and show no green.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 7}, {14, 14}, {15, 0}, {16, 1}, {29, 14}, {30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GreenDot(c.indicator), c.greenDot) << c.indicator;
    for (int dot = 1; dot <= kIndicatorDots; ++dot) {
        EXPECT_EQ(IndicatorDotColour(kIndicatorConnected, dot), DotColour::Green);
        EXPECT_EQ(IndicatorDotColour(kIndicatorNotConnected, dot), DotColour::Red);
    }
}

TEST(CallIndicatorTest, DotsSitAtFifteenthsOfTheWidth)
{
    EXPECT_EQ(IndicatorDotX(10, 150, 1), 20);
    EXPECT_EQ(IndicatorDotX(10, 150, 14), 150);
    EXPECT_EQ(IndicatorDotX(0, 44, 14), 28); // step 44 / 15 = 2
}

TEST(TransferProgressTest, FillAndPercentHoldForLargeFiles)
{
    constexpr uint32_t k600MB = 600u * 1024 * 1024;
    constexpr uint32_t kLargest = 0xFFFFFFFFu;
    struct Case
    {
        uint64_t count;
        uint32_t size;
        int width;
        int fill;
        int percent;
    };
    // 600 MB times a width of 200 no longer fits 32 bits. A quarter of kLargest gives 74.99 of
    // 300, cut to 74.
    const Case cases[] = {
        {0, k600MB, 200, 0, 0},
        {k600MB / 2, k600MB, 200, 100, 50},
        {k600MB / 100 * 37, k600MB, 200, 74, 37},
        {k600MB / 100 * 37 - 1, k600MB, 200, 73, 36}, // 36.99...: truncated
        {k600MB - 1, k600MB, 200, 199, 99},
        {k600MB, k600MB, 200, 200, 100},
        {kLargest / 4, kLargest, 300, 74, 24},
        {kLargest - 1, kLargest, 300, 299, 99},
        {kLargest, kLargest, 300, 300, 100},
        {uint64_t(kLargest) + 10, kLargest, 300, 300, 100},
        {5, 0, 300, 0, 0}, // nothing announced: nothing shown
    };
    for (const Case& c : cases) {
        ProgressFill fill = TransferProgress(c.count, c.size, c.width);
        EXPECT_EQ(fill.width, c.fill) << c.count << " of " << c.size;
        EXPECT_EQ(fill.percent, c.percent) << c.count << " of " << c.size;
    }
}

} // namespace
} // namespace display
