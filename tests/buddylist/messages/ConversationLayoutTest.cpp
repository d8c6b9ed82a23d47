// The conversation window's two forms worked out by hand for a margin of 10 and a 21-pixel button
// row, with and without a 120 x 30 banner: the compact form's window height and parts, and the
// full form's, down to sizes below the layout's minimum.
#include "buddylist/messages/ConversationLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Edges = std::array<int, 4>;

// As an array, all four edges are compared in one check and printed together when they differ.
Edges EdgesOf(const win::RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// A banner height of 0 leaves the banner size at its default, which stands for no banner.
ConversationMetrics Metrics(int bannerHeight, int transcriptTop, int transcriptHeight)
{
    ConversationMetrics m;
    m.margin = 10;
    m.buttonHeight = 21;
    m.transcriptTop = transcriptTop;
    m.transcriptHeight = transcriptHeight;
    if (bannerHeight)
        m.banner = win::SIZE{120, bannerHeight};
    return m;
}

// The parts are stacked so that the button row ends one margin above the bottom: 89 + 21 + 10 =
// 120. A banner moves everything below it down by its own height, 30, and the window grows from
// 154 to 184.
TEST(ConversationLayoutTest, CompactFormLeavesRoomForTheLineAndTheButtonRow)
{
    struct Case
    {
        const char* what;
        int banner;
        int windowHeight, clientHeight;
        Edges transcript, bannerRect;
        int row;
    };
    const Case cases[] = {
        {"no banner", 0, 154, 120, {10, 32, 354, 80}, {}, 89},
        {"a banner at the top right", 30, 184, 150, {10, 62, 354, 110}, {236, 10, 356, 40}, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConversationMetrics m = Metrics(c.banner, 7, 50);
        EXPECT_EQ(CompactWindowHeight(m), c.windowHeight);
        const ConversationLayout out = CompactConversationLayout(m, 364, c.clientHeight);
        EXPECT_EQ(EdgesOf(out.transcript), c.transcript);
        EXPECT_EQ(EdgesOf(out.banner), c.bannerRect);
        EXPECT_EQ(out.buttonRow, c.row);
        EXPECT_EQ((std::vector<int>(out.buttonX, out.buttonX + 4)), (std::vector<int>{10, 72, 161, 291}));
    }
}

// Worked through: the button row sits 28 above the bottom, 230 - 28 = 202, and the input line
// keeps its height of 58 and starts 10 below the transcript. A width of 50 is raised to 73, so the
// transcript ends at 73 - 10 = 63, with its height held at 0. With a banner the height counts as
// at least 3 * 30 = 90, which puts the row at 62 in a window 60 high.
TEST(ConversationLayoutTest, FullFormKeepsTheTranscriptCornerAndTheLayoutMinimum)
{
    struct Case
    {
        const char* what;
        int banner, width, height;
        Edges transcript, input, bannerRect;
        int row;
    };
    const Case cases[] = {
        {"roomy", 0, 364, 230, {10, 32, 354, 123}, {8, 133, 356, 191}, {}, 202},
        {"smaller than the minimum: 73 wide at least, no negative height", 0, 50, 100, {10, 32, 63, 32},
         {8, 42, 65, 100}, {}, 72},
        {"roomy with a banner", 30, 364, 230, {10, 62, 354, 123}, {8, 133, 356, 191}, {236, 10, 356, 40}, 202},
        {"banner placed within 320 and three banners high", 30, 300, 60, {10, 62, 290, 62}, {8, 72, 292, 130},
         {192, 10, 312, 40}, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The transcript's top is given as 32 below the banner, and the full form must return that
        // corner unchanged.
        const ConversationMetrics m = Metrics(c.banner, c.banner + 32, 0);
        const ConversationLayout out = FullConversationLayout(m, 10, c.width, c.height);
        EXPECT_EQ(EdgesOf(out.transcript), c.transcript);
        EXPECT_EQ(EdgesOf(out.input), c.input);
        EXPECT_EQ(EdgesOf(out.banner), c.bannerRect);
        EXPECT_EQ(out.buttonRow, c.row);
        EXPECT_EQ((std::vector<int>(out.buttonX, out.buttonX + 4)), (std::vector<int>{10, 72, 161, 291}));
    }
}

} // namespace
