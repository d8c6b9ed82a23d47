#pragma once
// A point well inside each dark square of a view, for tests that click on a board: the middle of
// the points the mapping gives the square (each square's region is convex enough to hold it).

#include "games/checkers/model/CheckersBoardGeometry.h"

#include <array>

namespace checkerstest {

// Indexed by row * 8 + column; light squares keep (0, 0).
inline std::array<CheckersPoint, kCheckersSquares> CheckersSquarePoints(bool whiteView, int width, int height)
{
    const CheckersBoardGeometry geometry(whiteView);
    std::array<std::array<long, 3>, kCheckersSquares> sums{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const std::optional<CheckersSquare> s = geometry.SquareAt(x, y)) {
                std::array<long, 3>& sum = sums[s->row * kCheckersColumns + s->column];
                sum[0] += x, sum[1] += y, sum[2] += 1;
            }
    std::array<CheckersPoint, kCheckersSquares> points{};
    for (int square = 0; square < kCheckersSquares; ++square)
        if (sums[square][2] > 0)
            points[square] = {int(sums[square][0] / sums[square][2]), int(sums[square][1] / sums[square][2])};
    return points;
}

} // namespace checkerstest
