/*
 * Draws a polyline with a temporary one-pixel pen, which is taken out of the device context before
 * it is deleted.
 */
#include "widgets/StripLines.h"

#include <vector>

void StrokePolyline(win::HDC dc, win::COLORREF color, std::initializer_list<win::POINT> points)
{
    win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    win::HGDIOBJ old = win::SelectObject(dc, pen);
    const std::vector<win::POINT> line(points);
    win::Polyline(dc, line.data(), int(line.size()));
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}
