#include "games/chess/board/ChessBoardGeometry.h"

std::optional<ChessScreenSquare> ChessPointToSquare(int x, int y, bool whiteSide)
{
    if (y < kChessBoardTop)
        return std::nullopt;
    // The first row whose lower edge lies below y; past the last edge is no row (the count of
    // edges at or above y would let y = 309 through as a ninth row).
    int row = 0;
    while (row < 8 && kChessRowEdges[row] <= y)
        ++row;
    if (row == 8)
        return std::nullopt;
    const int u = x - 24;
    const int v = 311 - y;
    const int across = 1158 * u - 185 * v;
    if (across < 0)
        return std::nullopt;
    const int column = 4 * across / (214230 - 185 * v);
    if (column > 7)
        return std::nullopt;
    const ChessScreenSquare screen{row, column};
    return ChessScreenOf(screen.row, screen.column, whiteSide);
}

std::optional<ChessPoint> ChessSquareToPoint(int row, int column)
{
    if (row < 0 || row > 7 || column < 0 || column > 7)
        return std::nullopt;
    const int y = kChessRowEdges[row];
    const int v = 311 - y;
    const int x = ((1158 - v) * 185 * (2 * column + 1) / 8 + 185 * v) / 1158 + 24;
    return ChessPoint{x, y};
}

ChessRect ChessSquareRect(int screenRow, int screenColumn)
{
    const ChessPoint p = ChessSquareToPoint(screenRow, screenColumn).value_or(ChessPoint{});
    const int w = kChessSquareWidths[screenRow];
    const int h = kChessSquareHeights[screenRow];
    return ChessRect{p.x - w / 2, p.y - h - kChessSquareLifts[screenRow], w, h};
}
