#pragma once
// The perspective board's arithmetic, without the window: which square lies under a point, where
// a square's piece is drawn and at what size, which piece picture it takes, and where the two
// players' avatars stand. Display rows and columns run from the far edge (row 0) and the left;
// in Black's view (and the viewers') board row and column are 7 minus the display values, in
// White's view they are equal.
//
//     CheckersBoardGeometry geometry(/*whiteView=*/false);
//     std::optional<CheckersSquare> square = geometry.SquareAt(x, y);

#include "games/checkers/model/CheckersCodes.h"

#include <cstdint>
#include <optional>

struct CheckersRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CheckersRect&) const = default;
};

struct CheckersPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const CheckersPoint&) const = default;
};

class CheckersBoardGeometry
{
public:
    explicit CheckersBoardGeometry(bool whiteView) : m_whiteView(whiteView) {}

    // The dark square under (x, y) of the board, or nothing: off the squares, or a light one.
    std::optional<CheckersSquare> SquareAt(int x, int y) const;
    // The display row of y (0 to 8; 8 lies below the last row), or -1 outside 19 to 281.
    static int DisplayRowAt(int y);

    int DisplayRow(int row) const { return m_whiteView ? row : kCheckersRows - 1 - row; }
    int DisplayColumn(int column) const { return m_whiteView ? column : kCheckersColumns - 1 - column; }
    // Where the piece on a dark square is drawn, its size by display row.
    CheckersRect PieceRect(int row, int column) const;
    // The picture of a piece (code, negative in hand) on a display row: 1 to 32.
    static int PieceImageIndex(int32_t code, int displayRow);
    // The avatar of host seat 1 (Black) or 2 (White), from the board's origin; 24 × 32.
    CheckersPoint AvatarOffset(int hostSeat) const;

private:
    bool m_whiteView;
};
