#pragma once
// Rasterising pen strokes: one-pixel lines (end point excluded, optionally styled) and wide
// lines, each pixel painted once per stroke.

#include "platform/gdi/Paint.h"

namespace win::gdi {

// Draws the line from a to b (surface coordinates) with the context's pen and ROP2, and advances
// the context's style position. The end point is not drawn.
void StrokeLine(DeviceContext& dc, POINT a, POINT b);

// Frame and interior of a rectangle or ellipse drawn with the context's pen and brush: the
// figure's pixels, its outline (pen) and its interior (brush), in surface coordinates.
struct Figure
{
    Region outline;
    Region interior;
};
Figure RectangleFigure(const DeviceContext& dc, RECT box);
Figure EllipseFigure(const DeviceContext& dc, RECT box);
void PaintFigure(DeviceContext& dc, const Figure& f);

} // namespace win::gdi
