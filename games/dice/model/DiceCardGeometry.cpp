/*
 * Maps a board point to a score card row by testing the seat's column first, then the upper and
 * the lower band of rows.
 */
#include "games/dice/model/DiceCardGeometry.h"

#include "games/dice/model/DiceCodes.h"

namespace {

constexpr int kColumnLeft = 88;
constexpr int kColumnRight = 111;
constexpr int kColumnStep = 31;
constexpr int kUpperTop = 102;
constexpr int kUpperBottom = 174;
constexpr int kLowerOrigin = 190; // rows below start just past it
constexpr int kLowerBottom = 274;
constexpr int kRowHeight = 12;

} // namespace

std::optional<int> CardRowAt(int x, int y, int seat)
{
    if (!IsDicePlayerSeat(seat))
        return std::nullopt;
    const int left = kColumnLeft + kColumnStep * seat;
    if (x < left || x > kColumnRight + kColumnStep * seat)
        return std::nullopt;
    if (y >= kUpperTop && y <= kUpperBottom)
        return (y - kUpperTop) / kRowHeight;
    // Starts one past the origin: y 191 to 201 give row 7, 202 gives row 8, and 274 alone gives
    // row 14.
    if (y > kLowerOrigin && y <= kLowerBottom)
        return (y - kLowerOrigin) / kRowHeight + kDiceRowThreeOfAKind;
    return std::nullopt;
}
