#pragma once
// The checkers board's codes. Row 0 is Black's back row, row 7 White's; only dark squares
// (row + column odd) are used. Odd codes are White's, even codes Black's, 0 an empty square; the
// piece a player holds in hand is stored negative.

#include "games/framework/EightByEightBoard.h"

#include <cstdint>

constexpr int kCheckersRows = kEightByEightRows;
constexpr int kCheckersColumns = kEightByEightColumns;
constexpr int kCheckersSquares = kCheckersRows * kCheckersColumns;
constexpr int kCheckersMenPerSide = 12;

constexpr int32_t kCheckersEmpty = 0;
constexpr int32_t kCheckersWhiteMan = 1;
constexpr int32_t kCheckersBlackMan = 2;
constexpr int32_t kCheckersWhiteKing = 3;
constexpr int32_t kCheckersBlackKing = 4;

// Seats as the messages carry them: the leader (host seat 1) plays Black and moves first.
enum class CheckersSide : int32_t
{
    Black = 0,
    White = 1,
};

constexpr CheckersSide OtherSide(CheckersSide side)
{
    return side == CheckersSide::Black ? CheckersSide::White : CheckersSide::Black;
}

constexpr bool IsPieceCode(int32_t code)
{
    return code >= kCheckersWhiteMan && code <= kCheckersBlackKing;
}

// What a board cell may hold: a piece, negative while in hand, or nothing.
constexpr bool IsCellCode(int32_t code)
{
    return code >= -kCheckersBlackKing && code <= kCheckersBlackKing;
}

constexpr bool IsKing(int32_t code)
{
    return AbsCode(code) >= kCheckersWhiteKing;
}

// The parity test; a piece in hand counts for its side.
constexpr bool IsCodeOfSide(CheckersSide side, int32_t code)
{
    const int32_t a = AbsCode(code);
    return a != kCheckersEmpty && (a % 2 == 1) == (side == CheckersSide::White);
}

constexpr bool IsDarkSquare(int row, int column)
{
    return IsOnBoard(row, column) && (row + column) % 2 == 1;
}

// Calls visit(toRow, toColumn) for the squares `first` to `last` steps away from (row, column)
// along each diagonal, as far as the board reaches; a true from visit ends the walk with true.
template <class Visit> bool AnyDiagonalSquare(int row, int column, int first, int last, Visit visit)
{
    constexpr int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : kDiagonals)
        for (int distance = first; distance <= last; ++distance) {
            const int toRow = row + d[0] * distance;
            const int toColumn = column + d[1] * distance;
            if (!IsOnBoard(toRow, toColumn))
                break;
            if (visit(toRow, toColumn))
                return true;
        }
    return false;
}

// The row where a side's men are crowned, and the direction they step forward.
constexpr int CrowningRow(CheckersSide side)
{
    return side == CheckersSide::White ? 0 : kCheckersRows - 1;
}

constexpr int ForwardStep(CheckersSide side)
{
    return side == CheckersSide::White ? -1 : 1;
}

constexpr int32_t CrownedCode(int32_t man)
{
    return man + 2;
}

// The leader's three rule options; all off until he sets them.
struct CheckersOptions
{
    bool menStepBackwards = false;    // option 201
    bool menCaptureBackwards = false; // option 202
    bool flyingKings = false;         // option 203
    bool operator==(const CheckersOptions&) const = default;
};

struct CheckersSquare
{
    int row = -1;
    int column = -1;
    bool operator==(const CheckersSquare&) const = default;
};
