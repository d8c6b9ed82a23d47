#pragma once
// Where the perspective board's squares lie in the 460 x 320 board window: the screen square of a
// board square in either view, a point's screen square and a screen square's point, the square
// objects' sizes and the picture a code shows on a screen row.

#include <array>
#include <cstdint>
#include <optional>

struct ChessScreenSquare
{
    int row = 0;
    int column = 0;
    bool operator==(const ChessScreenSquare&) const = default;
};

constexpr int kChessBoardWidth = 460;
constexpr int kChessBoardHeight = 320;

// The lower edge of each screen row; row 0 starts at kChessBoardTop.
constexpr std::array<int, 8> kChessRowEdges{54, 85, 116, 148, 187, 225, 267, 309};
constexpr int kChessBoardTop = 23;
// A square object's width and height and how far it stands above its row's lower edge.
constexpr std::array<int, 8> kChessSquareWidths{28, 28, 32, 32, 35, 35, 36, 36};
constexpr std::array<int, 8> kChessSquareHeights{53, 53, 58, 58, 65, 65, 69, 69};
constexpr std::array<int, 8> kChessSquareLifts{2, 3, 3, 2, 3, 2, 6, 0};

// White sees board row r, column c at screen row r, column c; black sees it turned round. The
// same mapping leads back.
constexpr ChessScreenSquare ChessScreenOf(int row, int column, bool whiteSide)
{
    return whiteSide ? ChessScreenSquare{row, column} : ChessScreenSquare{7 - row, 7 - column};
}

// The board square (row, column) under a board-window point in the given view, or nothing.
// A row's lower edge belongs to the row below it.
std::optional<ChessScreenSquare> ChessPointToSquare(int x, int y, bool whiteSide);

struct ChessPoint
{
    int x = 0;
    int y = 0;
};
// The middle of a screen square's lower edge (which belongs to the next row: callers that look
// the point up again use y - 1); nothing off the board.
std::optional<ChessPoint> ChessSquareToPoint(int row, int column);

// Size 1 for the two screen rows nearest the viewer up to 4 for the two farthest.
constexpr int ChessSizeOfScreenRow(int screenRow)
{
    return 4 - screenRow / 2;
}

// A square object's picture for a code on a screen row: 0 empty, 1 to 48 the pieces, + 48 for the
// lifted (negative) one.
constexpr int ChessSquarePicture(int32_t code, int screenRow)
{
    if (code == 0)
        return 0;
    const int32_t a = code < 0 ? -code : code;
    return 4 * a - 3 + (ChessSizeOfScreenRow(screenRow) - 1) + (code < 0 ? 48 : 0);
}

// A square object's rectangle: left, top, width, height.
struct ChessRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Screen squares only (0 to 7 each).
ChessRect ChessSquareRect(int screenRow, int screenColumn);
