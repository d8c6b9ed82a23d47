/*
 * Checks how a point on the score card becomes a row for a given seat, and that the two total rows
 * can be hit but not chosen. The cases probe both sides of each edge.
 */
#include "games/dice/model/DiceCardGeometry.h"

#include "games/dice/model/DiceCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(DiceCardGeometryTest, RowsUnderThePointInTheOwnColumn)
{
    struct Case
    {
        int x, y, seat;
        std::optional<int> row;
    };
    // Seat 0 takes x 88 to 111 and each later seat lies 31 further right, so seat 3 starts at 88 +
    // 93 = 181.
    const Case cases[] = {
        {88, 102, 0, 0},   {111, 113, 0, 0},  {100, 114, 0, 1},  {100, 173, 0, 5},   {100, 174, 0, 6},
        {100, 175, 0, {}}, {100, 190, 0, {}}, {100, 191, 0, 7},  {100, 201, 0, 7},   {100, 202, 0, 8},
        {100, 262, 0, 13}, {100, 274, 0, 14}, {100, 275, 0, {}}, {100, 101, 0, {}},  {87, 150, 0, {}},
        {112, 150, 0, {}}, {119, 150, 1, 4},  {142, 150, 1, 4},  {118, 150, 1, {}},  {143, 150, 1, {}},
        {181, 245, 3, 11}, {204, 245, 3, 11}, {100, 150, 4, {}}, {100, 150, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardRowAt(c.x, c.y, c.seat), c.row) << c.x << "," << c.y << " seat " << c.seat;
    // Rows 6 and 14 lie on the card but are never chosen.
    EXPECT_FALSE(IsChoosableRow(*CardRowAt(100, 174, 0)));
    EXPECT_FALSE(IsChoosableRow(*CardRowAt(100, 274, 0)));
}

} // namespace
