/*
 * Turns dice, seats and rows into board rectangles, and die or cell values into picture states,
 * texts and colours. The functions keep no state and, apart from the hit tests, do not check their
 * indexes, so callers must pass valid ones.
 */
#include "games/dice/board/DiceBoardLayout.h"

#include <cstdio>

namespace diceboard {
namespace {

constexpr win::POINT kDice[kDiceCount] = {{228, 22}, {250, 64}, {280, 101}, {316, 132}, {359, 156}};
constexpr win::POINT kDiceAnimations[kDiceCount] = {{223, 19}, {247, 60}, {277, 97}, {313, 128}, {356, 152}};
constexpr win::POINT kButtons[] = {{295, 228}, {230, 255}, {372, 204}, {347, 265}};
constexpr int kColumnStep = 31;

bool IsSumRow(int row)
{
    return row == kDiceRowUpperTotal || row >= kDiceRowGameTotal;
}

} // namespace

win::RECT DieRect(int die)
{
    const win::POINT p = kDice[die];
    return {p.x, p.y, p.x + kDieSize, p.y + kDieSize};
}

win::POINT DieAnimationPlace(int die)
{
    return kDiceAnimations[die];
}

std::optional<int> DieAt(int x, int y)
{
    // The dice's squares do not overlap even with their edges counted, so the order of the search
    // does not matter.
    for (int die = 0; die < kDiceCount; ++die) {
        const win::RECT r = DieRect(die);
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return die;
    }
    return std::nullopt;
}

win::POINT ButtonPlace(int button)
{
    return kButtons[button];
}

win::POINT NameStripPlace(int seat)
{
    return {85 + kColumnStep * seat, 67};
}

win::RECT CellRect(int seat, int row)
{
    const int left = 89 + kColumnStep * seat;
    // The offset grows after the upper total and after the game total, leaving gaps between the
    // blocks: row 6 starts at 175, row 7 at 191.
    const int top = 12 * row + (row <= kDiceRowUpperTotal ? 103 : row <= kDiceRowGameTotal ? 107 : 110);
    return {left, top, left + 30, top + 11};
}

win::RECT StartOverArea()
{
    return {264, 0, 348, 21};
}

bool InStartOverArea(int x, int y)
{
    const win::RECT r = StartOverArea();
    // The right and bottom edges are outside here, unlike in DieAt: x = 347 is in, 348 is not.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int DieState(int32_t value)
{
    if (value < 0)
        return -value + 6;
    return value;
}

std::string CellText(int row, int32_t value)
{
    // A 0 outside the sums' rows is a real score and is shown.
    if (value == kDiceEmptyCell || (value == 0 && IsSumRow(row)))
        return {};
    char text[16];
    const char* format = value < 10 ? "   %d" : value < 100 ? "  %d" : "%d";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

win::COLORREF CellColour(int row, bool currentPlayer)
{
    if (currentPlayer)
        return IsSumRow(row) ? win::RGB(145, 218, 255) : win::RGB(255, 255, 255);
    return IsSumRow(row) ? win::RGB(0, 0, 0) : win::RGB(128, 128, 128);
}

} // namespace diceboard
