#pragma once
// Points of the chess board's 460 x 320 picture, reckoned from the perspective it is drawn in (not
// the plug-in's own geometry, so that a fault there shows): a screen square's middle line at a
// height above the square's lower edge. Screen rows and columns as the viewer sees them.

#include "platform/base/WinTypes.h"

namespace firstscreen {

inline win::POINT ChessBoardPoint(int row, int column, int lift)
{
    static constexpr int kEdges[8] = {54, 85, 116, 148, 187, 225, 267, 309};
    const int y = kEdges[row] - lift;
    const int v = 311 - y;
    const int x = ((1158 - v) * 185 * (2 * column + 1) / 8 + 185 * v) / 1158 + 24;
    return {x, y};
}

// Halfway up the square, where a click surely lands on it.
inline win::POINT ChessSquareMiddle(int row, int column)
{
    static constexpr int kHeights[8] = {31, 31, 31, 32, 39, 38, 42, 42};
    return ChessBoardPoint(row, column, kHeights[row] / 2);
}

} // namespace firstscreen
