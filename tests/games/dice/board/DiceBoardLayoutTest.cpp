// The five-dice board's geometry and cell texts as tables: which die a point hits, the start-over
// area, a die's picture, and a score cell's text and colour.
#include "games/dice/board/DiceBoardLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace diceboard;

TEST(DiceBoardLayoutTest, PointsOnDiceAndTheStartOverArea)
{
    struct Case
    {
        int x, y;
        std::optional<int> die;
        bool startOver;
    };
    // Neighbouring points pin the edges: x 228 and 258 hit die 0 while 227 and 259 miss, so both
    // end columns belong to the die. The start-over area still holds (347, 20) but neither x 348
    // nor y 21.
    const Case cases[] = {
        {228, 22, 0, false},  {258, 52, 0, false},    {259, 52, std::nullopt, false}, {250, 64, 1, false},
        {295, 116, 2, false}, {346, 162, 3, false},   {389, 186, 4, false},           {390, 187, std::nullopt, false},
        {227, 22, std::nullopt, false},               {264, 0, std::nullopt, true},   {347, 20, std::nullopt, true},
        {348, 10, std::nullopt, false},               {300, 21, std::nullopt, false},
    };
    // Both functions get every point, so a point on a die must also lie outside the start-over
    // area.
    for (const Case& c : cases) {
        EXPECT_EQ(DieAt(c.x, c.y), c.die) << c.x << "," << c.y;
        EXPECT_EQ(InStartOverArea(c.x, c.y), c.startOver) << c.x << "," << c.y;
    }
}

TEST(DiceBoardLayoutTest, DiePictures)
{
    // A negative value selects the second set of six pictures, at 6 plus its magnitude: -4 gives
    // 10.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 1}, {6, 6}, {-1, 7}, {-4, 10}, {-6, 12}};
    for (auto [value, state] : cases)
        EXPECT_EQ(DieState(value), state) << value;
}

TEST(DiceBoardLayoutTest, CellTextsAndColours)
{
    struct Text
    {
        int row;
        int32_t value;
        const char* text;
    };
    // -1 leaves a cell blank, while 0 is blank only in the sum rows and prints elsewhere. Padding
    // isn't a fixed width: 99 takes four characters with its spaces, 100 only three.
    const Text texts[] = {
        {0, -1, ""},        {14, -1, ""},      {6, 0, ""},          {14, 0, ""},        {15, 0, ""},
        {16, 0, ""},        {0, 0, "   0"},    {13, 0, "   0"},     {3, 9, "   9"},     {12, 10, "  10"},
        {14, 99, "  99"},   {13, 100, "100"},  {15, 1234, "1234"},  {6, 63, "  63"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(CellText(t.row, t.value), t.text) << t.row << " " << t.value;

    const win::COLORREF lightBlue = win::RGB(145, 218, 255), white = win::RGB(255, 255, 255);
    const win::COLORREF black = win::RGB(0, 0, 0), grey = win::RGB(128, 128, 128);
    for (int row = 0; row < kDiceRows; ++row) {
        // These are the rows whose zero stays blank above.
        const bool sum = row == 6 || row >= 14;
        EXPECT_EQ(CellColour(row, true), sum ? lightBlue : white) << row;
        EXPECT_EQ(CellColour(row, false), sum ? black : grey) << row;
    }
}

} // namespace
