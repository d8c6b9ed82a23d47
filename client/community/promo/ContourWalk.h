#pragma once
// The walk round the outline of the first figure of a picture: from the first pixel that is not
// background (rows top to bottom, each left to right) it turns round the figure's border pixel by
// pixel, keeping the figure on one side, until it is back at that pixel. The points it gives are
// pixel corners, so the polygon they close covers the border pixels themselves. Holes in the
// figure and further figures are not visited.

#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

struct ContourWalk
{
    enum class Result
    {
        NoFigure,  // every pixel is background
        Rectangle, // a lone pixel, or a walk over its step limit: the caller takes a rectangle
        Outline,   // points hold the closed outline
    };
    Result result = Result::NoFigure;
    // With Outline: where the path begins, then the end of every line, in window coordinates.
    std::vector<win::POINT> points;
};

// Walks a picture of width x height pixels whose client area lies at `offset` in its window.
// isBackground is asked only about pixels inside the picture; those outside count as background.
ContourWalk WalkContour(int width, int height, win::POINT offset,
                        const std::function<bool(int x, int y)>& isBackground);
