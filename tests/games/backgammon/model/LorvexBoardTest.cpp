// The board's stacks: the starting position and the pyramid's layering of identities.
#include "LorvexRecordingDisplay.h"
#include "games/backgammon/model/LorvexBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Lists the identities from the bottom up, so slot n ends up at index n - 1. The count is negative
// for side 1, hence the absolute value; slots are asked for as positive numbers for either side.
std::vector<int32_t> Stack(const LorvexBoard& board, int location)
{
    std::vector<int32_t> stack;
    for (int slot = 1; slot <= std::abs(board.Count(location)); ++slot)
        stack.push_back(board.Identity(location, slot));
    return stack;
}

// Slot -> its two supports in the layer beneath (slot, slot + 1 from the left one), 0 for the bottom.
int LeftSupport(int slot)
{
    // The layers hold 5, 4, 3, 2 and 1 pieces, and the distance to the left support shrinks with
    // them: slot 9 rests on 4 and 5, slot 12 on 8 and 9, slot 15 on 13 and 14. Entry 0 only fills
    // the place of a slot that does not exist.
    const int distances[16] = {0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 4, 4, 4, 3, 3, 2};
    return distances[slot] ? slot - distances[slot] : 0;
}

} // namespace

TEST(LorvexBoard, StartPositionLayersLargerIdentitiesOverSmaller)
{
    LorvexBoard board;
    LorvexRecordingDisplay display;
    board.ResetPosition(&display);
    EXPECT_EQ(board.Count(kLorvexStartTray0), 15);
    EXPECT_EQ(board.Count(kLorvexStartTray1), -15);
    for (int location = 0; location < kLorvexLocations; ++location) {
        if (location != kLorvexStartTray0 && location != kLorvexStartTray1) {
            EXPECT_EQ(board.Count(location), 0) << location;
        }
    }
    // Side 1's identities arrive in rising order and stay where they are placed.
    EXPECT_EQ(Stack(board, kLorvexStartTray1),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // Side 0's arrive falling (14 first) and are traded until each slot's identity exceeds both of
    // its supports'.
    const auto side0 = Stack(board, kLorvexStartTray0);
    // Sorting a copy shows that the trades lost or doubled no identity; the order itself is
    // checked below on the unsorted stack.
    auto sorted = side0;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // Slots 1 to 5 have no supports, so the check starts at 6. As left is a slot number, index
    // left - 1 is the left support and index left the right one.
    for (int slot = 6; slot <= 15; ++slot) {
        const int left = LeftSupport(slot);
        EXPECT_GT(side0[size_t(slot - 1)], side0[size_t(left - 1)]) << slot;
        EXPECT_GT(side0[size_t(slot - 1)], side0[size_t(left)]) << slot;
    }
    EXPECT_EQ(side0[14], 14); // the top of the pyramid
}

// Each case fills point 3 silently, places one more piece on top and compares both the final stack
// and the display calls. The calls run from the top down, one for each slot whose identity was
// settled, and name that final identity.
TEST(LorvexBoard, ASmallerIdentityTradesDownUntilTheLargerLieOnTop)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> below; // slots 1 upward
        int32_t placed;
        std::vector<int32_t> stack;
        std::vector<std::string> shown;
    };
    // In the second case 0 arrives in slot 6 over 10 and 11. It must trade with 11, since raising
    // 10 would leave it lying over the larger 11. In the fourth, 0 in slot 10 trades with 7 in
    // slot 7, then with 3 in slot 3, where the bottom layer ends the descent.
    const Case cases[] = {
        {"the bottom layer never trades", {9, 8, 7, 6}, 0, {9, 8, 7, 6, 0}, {"show 0:0 at 3/5"}},
        {"larger supports: trade with the larger one",
         {10, 11, 12, 13, 14},
         0,
         {10, 0, 12, 13, 14, 11},
         {"show 0:11 at 3/6", "show 0:0 at 3/2"}},
        {"smaller supports: it stays", {0, 1, 2, 3, 4}, 9, {0, 1, 2, 3, 4, 9}, {"show 0:9 at 3/6"}},
        {"two layers down: slot 10 rests on 6 and 7, slot 7 on 2 and 3",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         0,
         {1, 2, 0, 4, 5, 6, 3, 8, 9, 7},
         {"show 0:7 at 3/10", "show 0:3 at 3/7", "show 0:0 at 3/3"}},
        {"the fifteenth rests on 13 and 14",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         14,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {"show 0:14 at 3/15"}},
    };
    for (const auto& c : cases) {
        LorvexBoard board;
        // Filling goes through the same trading, so a listed stack must already have larger
        // identities on top; otherwise it would not stand as written when the tested piece
        // arrives.
        for (size_t i = 0; i < c.below.size(); ++i)
            board.PlacePiece(3, int32_t(i + 1), c.below[i], false, nullptr);
        LorvexRecordingDisplay display;
        // The second argument is the slot to fill, one past the pieces already there, and positive
        // because the piece is side 0's.
        board.PlacePiece(3, int32_t(c.below.size() + 1), c.placed, false, &display);
        EXPECT_EQ(Stack(board, 3), c.stack) << c.what;
        EXPECT_EQ(display.calls, c.shown) << c.what;
    }
}

TEST(LorvexBoard, BorneOffTraysLieInARowAndBarsLayerToo)
{
    LorvexBoard board;
    // The sixth piece has identity 4 and would trade in a pyramid, as slot 1 holds 9. That it
    // stays in slot 6 shows that the tray has no layers.
    for (int32_t slot = 1; slot <= 6; ++slot)
        board.PlacePiece(kLorvexBorneOff0, slot, 10 - slot, false, nullptr);
    EXPECT_EQ(Stack(board, kLorvexBorneOff0), (std::vector<int32_t>{9, 8, 7, 6, 5, 4}));
    LorvexRecordingDisplay display;
    // Side 1's slots are passed as negative numbers, yet shown as positive ones. Only the sixth
    // placement gets the display: 4 arrives over 9 and 8, trades with 9, and the two calls are
    // that one trade.
    for (int32_t slot = 1; slot <= 6; ++slot)
        board.PlacePiece(kLorvexBar1, -slot, 10 - slot, false, slot == 6 ? &display : nullptr);
    EXPECT_EQ(Stack(board, kLorvexBar1), (std::vector<int32_t>{4, 8, 7, 6, 5, 9}));
    EXPECT_EQ(display.calls, (std::vector<std::string>{"show 1:9 at 25/6", "show 1:4 at 25/1"}));
}
