/*
 * Pins the checkers board's drawing geometry to fixed pixel values: which square a point falls on,
 * where a piece's rectangle lies, which piece image is chosen and where the avatars go. The
 * mapping is checked both ways, from points to squares and from the rectangles of the dark squares
 * back through SquareAt. A geometry built with true shows White's view and one built with false
 * shows Black's, the same board given half a turn. DisplayRowAt and PieceImageIndex depend on no
 * view and are called on the class itself.
 */
#include "games/checkers/model/CheckersBoardGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckersBoardGeometryTest, PointToSquareInBothViews)
{
    struct Case
    {
        const char* name;
        int x, y;
        int displayRow; // -1 outside the rows' range
        // The square in Black's and in White's view; row -1 for no square.
        CheckersSquare black;
        CheckersSquare white;
    };
    const CheckersSquare none{-1, -1};
    // The two views of a square are related by (7 - row, 7 - column): display row 4, column 3 is
    // (4,3) for White and (3,4) for Black. The rows widen towards the viewer, so x 30 still hits
    // column 0 in the near row while x 41 is already outside the far one. Display row 8 at y 281
    // is in range yet holds no square.
    const Case cases[] = {
        {"y 18 above the board", 100, 18, -1, none, none},
        {"y 19 the far row", 100, 19, 0, {7, 6}, {0, 1}},
        {"y 44 still the far row", 100, 44, 0, {7, 6}, {0, 1}},
        {"y 45 reaches the first boundary", 60, 45, 1, {6, 7}, {1, 0}},
        {"y 280 the near row", 30, 280, 7, {0, 7}, {7, 0}},
        {"y 281 reaches all eight boundaries", 30, 281, 8, none, none},
        {"y 282 below the board", 30, 282, -1, none, none},
        {"left of the far row's edge: t negative", 41, 30, 0, none, none},
        {"the far row's first column", 43, 30, 0, none, none}, // display column 0 of row 0 is light
        {"far row, display column 1", 100, 30, 0, {7, 6}, {0, 1}},
        {"far row, display column 7", 320, 30, 0, {7, 0}, {0, 7}},
        {"right of the far row", 325, 30, 0, none, none},
        {"near row, display column 6", 290, 270, 7, {0, 1}, {7, 6}},
        {"near row, display column 7 is light", 340, 270, 7, none, none},
        {"middle, display row 4 column 3", 170, 150, 4, {3, 4}, {4, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckersBoardGeometry::DisplayRowAt(c.y), c.displayRow) << c.name;
        const auto black = CheckersBoardGeometry(false).SquareAt(c.x, c.y);
        const auto white = CheckersBoardGeometry(true).SquareAt(c.x, c.y);
        // A missing square is compared as (-1,-1), which equals no square on the board, so an
        // unexpected hit fails just as an unexpected miss does.
        EXPECT_EQ(black.value_or(none), c.black) << c.name;
        EXPECT_EQ(white.value_or(none), c.white) << c.name;
    }
}

// Every dark square lies where the point mapping finds it: the middle of its piece, low in its
// display row, maps back to it.
TEST(CheckersBoardGeometryTest, PiecesStandOnTheirSquares)
{
    for (bool whiteView : {false, true}) {
        const CheckersBoardGeometry geometry(whiteView);
        for (int row = 0; row < kCheckersRows; ++row)
            for (int column = 0; column < kCheckersColumns; ++column) {
                if (!IsDarkSquare(row, column))
                    continue;
                const CheckersRect rect = geometry.PieceRect(row, column);
                // A y at the upper edge of the display row: 11 + 8 = 19 for row 0, the first y in
                // range, and 37 + 9 = 46 for row 1, one past the boundary reached at 45.
                const int y = rect.top + 8 + (geometry.DisplayRow(row) == 0 ? 0 : 1);
                const auto found = geometry.SquareAt((rect.left + rect.right) / 2, rect.bottom - 10);
                // ASSERT rather than EXPECT, because the next check dereferences the optional and
                // must not run when it is empty.
                ASSERT_TRUE(found) << row << "," << column << " view " << whiteView;
                EXPECT_EQ(*found, (CheckersSquare{row, column}))
                    << row << "," << column << " view " << whiteView;
                EXPECT_EQ(CheckersBoardGeometry::DisplayRowAt(y), geometry.DisplayRow(row));
            }
    }
}

TEST(CheckersBoardGeometryTest, PieceRectanglesByDisplayRow)
{
    // In White's view the display row equals the board row, so the table below also reads from far
    // to near: pieces grow from 38 by 38 on rows 0 and 1 to 45 by 50 on rows 6 and 7.
    const CheckersBoardGeometry white(true);
    struct Case
    {
        int row, column;
        CheckersRect rect;
    };
    const Case cases[] = {
        {0, 1, {83, 11, 121, 49}},    {0, 7, {287, 11, 325, 49}},   {1, 0, {45, 37, 83, 75}},
        {2, 5, {220, 65, 260, 105}},  {3, 6, {257, 95, 297, 135}},  {4, 1, {69, 126, 110, 171}},
        {5, 2, {104, 160, 145, 205}}, {6, 3, {141, 195, 186, 245}}, {7, 6, {264, 232, 309, 282}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(white.PieceRect(c.row, c.column), c.rect) << c.row << "," << c.column;
    // Black's view turns the board around.
    EXPECT_EQ(CheckersBoardGeometry(false).PieceRect(7, 6), white.PieceRect(0, 1));
}

TEST(CheckersBoardGeometryTest, PieceImageIndex)
{
    struct Case
    {
        int32_t code;
        int displayRow;
        int index;
    };
    // The expected indices follow (code - 1) * 4 + size, with size 1 nearest and 4 farthest, plus
    // 16 for a piece in hand, whose code is negative. Black's king, code 4, held on display row 1
    // gives 12 + 4 + 16 = 32.
    const Case cases[] = {
        {kCheckersWhiteMan, 7, 1},   {kCheckersWhiteMan, 6, 1},   {kCheckersWhiteMan, 5, 2},
        {kCheckersWhiteMan, 0, 4},   {kCheckersBlackMan, 7, 5},   {kCheckersWhiteKing, 3, 11},
        {kCheckersBlackKing, 0, 16}, {-kCheckersWhiteMan, 7, 17}, {-kCheckersBlackKing, 1, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckersBoardGeometry::PieceImageIndex(c.code, c.displayRow), c.index)
            << c.code << " on display row " << c.displayRow;
}

TEST(CheckersBoardGeometryTest, AvatarsExchangedInWhitesView)
{
    EXPECT_EQ(CheckersBoardGeometry(false).AvatarOffset(1), (CheckersPoint{382, 224}));
    EXPECT_EQ(CheckersBoardGeometry(false).AvatarOffset(2), (CheckersPoint{348, 23}));
    EXPECT_EQ(CheckersBoardGeometry(true).AvatarOffset(1), (CheckersPoint{348, 23}));
    EXPECT_EQ(CheckersBoardGeometry(true).AvatarOffset(2), (CheckersPoint{382, 224}));
}

} // namespace
