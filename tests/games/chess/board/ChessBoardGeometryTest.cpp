/*
 * These tests check the mapping between board pixels and squares in both views, and the mapping
 * from piece codes to entries of the picture list. Points are converted to squares and back, with
 * attention to which square owns a shared edge. The picture tests rely on the fixed order of the
 * list, because the code reaches pictures by position and not by name.
 */
#include "games/chess/board/ChessBoardGeometry.h"
#include "games/chess/board/ChessPictureList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Board points and the board square each finds in both views.
TEST(ChessBoardGeometryTest, PointsFindTheirSquaresInBothViews)
{
    struct Case
    {
        const char* name;
        int x, y;
        std::optional<ChessScreenSquare> white; // board square in white's view
        std::optional<ChessScreenSquare> black;
    };
    // Black's square is always white's turned round, 7 - row and 7 - column, so {1, 4} pairs with
    // {6, 3}. A row owns its upper edge but not its lower one: row 0 covers y 23 to 53, and 309 is
    // already off the board. The sides slant, so x 60 is outside at the top although x 30 is
    // inside at the bottom.
    const Case cases[] = {
        {"bottom-left corner square", 30, 300, ChessScreenSquare{7, 0}, ChessScreenSquare{0, 7}},
        {"bottom-right corner square", 390, 300, ChessScreenSquare{7, 7}, ChessScreenSquare{0, 0}},
        {"top-left corner square", 75, 30, ChessScreenSquare{0, 0}, ChessScreenSquare{7, 7}},
        {"left of the trapezoid at the bottom", 23, 300, std::nullopt, std::nullopt},
        {"left of the trapezoid at the top", 60, 30, std::nullopt, std::nullopt},
        {"right of the trapezoid", 400, 300, std::nullopt, std::nullopt},
        {"above the top edge", 230, 22, std::nullopt, std::nullopt},
        {"the top edge is row 0", 230, 23, ChessScreenSquare{0, 4}, ChessScreenSquare{7, 3}},
        {"a row's lower edge belongs to the row below", 230, 54, ChessScreenSquare{1, 4},
         ChessScreenSquare{6, 3}},
        {"the last pixel row is row 7", 230, 308, ChessScreenSquare{7, 4}, ChessScreenSquare{0, 3}},
        {"the last edge is no ninth row", 230, 309, std::nullopt, std::nullopt},
        {"below the board", 230, 310, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChessPointToSquare(c.x, c.y, true), c.white);
        EXPECT_EQ(ChessPointToSquare(c.x, c.y, false), c.black);
    }
}

TEST(ChessBoardGeometryTest, EverySquareRoundTripsThroughItsPointInBothViews)
{
    for (bool whiteSide : {true, false})
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column) +
                             (whiteSide ? " white" : " black"));
                const ChessScreenSquare screen = ChessScreenOf(row, column, whiteSide);
                // For row 7 the point has y 309, which is outside the board, so without the step
                // up by one pixel below the nearest row would find no square.
                const std::optional<ChessPoint> p = ChessSquareToPoint(screen.row, screen.column);
                ASSERT_TRUE(p);
                // The point lies on the lower edge, which belongs to the next row.
                EXPECT_EQ(ChessPointToSquare(p->x, p->y - 1, whiteSide), (ChessScreenSquare{row, column}));
            }
    // A row or column outside 0 to 7 gives no point.
    EXPECT_FALSE(ChessSquareToPoint(8, 0));
    EXPECT_FALSE(ChessSquareToPoint(0, -1));
}

// The picture a code shows on a screen row names the piece of that kind, colour and size in the
// picture list; a lifted piece its highlighted picture.
TEST(ChessBoardGeometryTest, SquarePicturesNameTheirListEntries)
{
    // Indexed by code - 1. Each kind appears twice because odd codes are white and even ones
    // black.
    const char* const kinds[] = {"K", "K", "Q", "Q", "R", "R", "KN", "KN", "B", "B", "P", "P"};
    const std::vector<std::string>& names = ChessPictureNames();
    // The loops below index the list without a check, so a wrong length has to stop the test here.
    ASSERT_EQ(names.size(), size_t(kChessPictureCount));
    for (int32_t code = 1; code <= 12; ++code)
        for (int row = 0; row < 8; ++row)
            for (bool lifted : {false, true}) {
                // Integer division pairs the rows: 0 and 1 give size 4, 6 and 7 give size 1.
                const int size = 4 - row / 2;
                const std::string expected = std::string("GIF_") + kinds[code - 1] +
                                             (code % 2 ? "_W_" : "_B_") + (lifted ? "H_" : "") +
                                             std::to_string(size);
                const int picture = ChessSquarePicture(lifted ? -code : code, row);
                // Picture numbers start one entry into the list, so picture 0 is entry 1. A white
                // king on row 7 is picture 1 and entry 2; a black pawn on row 0 is picture 48 and
                // entry 49. A lifted piece lies 48 entries further on.
                EXPECT_EQ(names[picture + 1], expected) << "code " << code << " row " << row;
            }
    EXPECT_EQ(ChessSquarePicture(0, 3), 0);
    EXPECT_EQ(names[0 + 1], "GIF_EMPTY");
}

TEST(ChessBoardGeometryTest, ThePictureListKeepsItsOrder)
{
    const std::vector<std::string>& names = ChessPictureNames();
    // The entries sit mostly at the ends of each block, so a picture added or dropped shifts a
    // later one. Twelve codes in four sizes fill 2 to 49, their highlighted forms 50 to 97, and
    // the two loss strips take 15 entries each from 98 and 113.
    const std::pair<int, const char*> entries[] = {
        {0, "GIF_EMPTY"},      {1, "GIF_EMPTY"},      {2, "GIF_K_W_1"},      {5, "GIF_K_W_4"},
        {6, "GIF_K_B_1"},      {49, "GIF_P_B_4"},     {50, "GIF_K_W_H_1"},   {97, "GIF_P_B_H_4"},
        {98, "GIF_DEAD_QU"},   {99, "GIF_DEAD_RU1"},  {102, "GIF_DEAD_KU2"}, {105, "GIF_DEAD_PU1"},
        {112, "GIF_DEAD_PU8"}, {113, "GIF_DEAD_QD"},  {127, "GIF_DEAD_PD8"}, {128, "GIF_DEAD_NUL"},
        {129, "GIF_EMPTY"},    {130, "GIF_DRAW_R"},   {133, "GIF_DRAW_D"},   {134, "GIF_RSGN_R"},
        {137, "GIF_RSGN_D"},   {138, "GIF_LAVATAR1"}, {139, "GIF_LAVATAR2"}, {140, "GIF_SFX_UR"},
        {143, "GIF_SFX_DH"},   {144, "GIF_GFX_UR"},   {147, "GIF_GFX_DH"},
    };
    for (const auto& [index, name] : entries)
        EXPECT_EQ(names[index], name) << index;
}

} // namespace
