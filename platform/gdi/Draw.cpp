// Lines, shapes and paths.

#include "platform/gdi/LineRaster.h"
#include "platform/gdi/Rop.h"

#include <algorithm>

namespace win {

using namespace gdi;

namespace {

// Leaves out the context's surface origin, unlike toSurf. Path points are stored this way, so
// later changes to the window or viewport origin do not move points already recorded.
POINT devicePoint(const DeviceContext& dc, POINT p)
{
    return {dc.toDevX(p.x), dc.toDevY(p.y)};
}

// Appends to the last figure, opening a new one when asked or when there is none yet.
void pathPoint(DeviceContext& dc, POINT logical, bool startFigure)
{
    if (startFigure || dc.figures.empty())
        dc.figures.emplace_back();
    dc.figures.back().push_back(devicePoint(dc, logical));
}

void pathFigure(DeviceContext& dc, const POINT* points, int count)
{
    dc.figures.emplace_back();
    for (int i = 0; i < count; ++i)
        dc.figures.back().push_back(devicePoint(dc, points[i]));
    dc.figures.emplace_back(); // the next line starts a new figure
}

// The common step of LineTo, PolylineTo and Polyline: records the segment while a path is open,
// otherwise strokes it at once. Either way the current position ends at `to`, which is what chains
// successive calls together.
bool lineTo(DeviceContext& dc, POINT to)
{
    if (dc.pathOpen) {
        // An empty last figure means one was just finished, by CloseFigure or pathFigure, or none
        // was begun. The current position must then be recorded first, or the new figure would
        // lack its starting point.
        if (dc.figures.empty() || dc.figures.back().empty())
            pathPoint(dc, dc.pos, true);
        pathPoint(dc, to, false);
    } else {
        dc.beginDraw();
        StrokeLine(dc, dc.toSurf(dc.pos), dc.toSurf(to));
        dc.endDraw();
    }
    dc.pos = to;
    return true;
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->pos;
    dc->pos = {x, y};
    // A move begins a new line path, so a styled pen starts its pattern afresh.
    dc->penStylePos = 0;
    // If no line follows, this leaves a figure of one point, which PathToRegion skips.
    if (dc->pathOpen)
        pathPoint(*dc, dc->pos, true);
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos)
{
    auto dc = FindDC(hdc);
    if (!dc || !pos)
        return FALSE;
    *pos = dc->pos;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    return dc && lineTo(*dc, {x, y});
}

// Starts from the current position and leaves it at the last point. A count of 0 succeeds and
// changes nothing. The pen style distance is not reset here, unlike in Polyline.
BOOL PolylineTo(HDC hdc, const POINT* points, int count)
{
    auto dc = FindDC(hdc);
    if (!dc || !points || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        lineTo(*dc, points[i]);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = FindDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    // Polyline neither uses nor moves the current position.
    POINT saved = dc->pos;
    // lineTo draws from the current position, so the first point is put there for the loop; the
    // caller's position is restored afterwards.
    dc->pos = points[0];
    dc->penStylePos = 0;
    if (dc->pathOpen)
        pathPoint(*dc, points[0], true);
    for (int i = 1; i < count; ++i)
        lineTo(*dc, points[i]);
    dc->pos = saved;
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (dc->pathOpen) {
        // Only the four corners are recorded; PathToRegion adds the edge back to the first.
        POINT pts[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        pathFigure(*dc, pts, 4);
        return TRUE;
    }
    RECT box = SurfaceRect(*dc, RECT{left, top, right, bottom});
    dc->beginDraw();
    PaintFigure(*dc, RectangleFigure(*dc, box));
    dc->endDraw();
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    RECT box = SurfaceRect(*dc, RECT{left, top, right, bottom});
    dc->beginDraw();
    PaintFigure(*dc, EllipseFigure(*dc, box));
    dc->endDraw();
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    auto dc = FindDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    if (dc->pathOpen) {
        pathFigure(*dc, points, count);
        return TRUE;
    }
    std::vector<POINT> surf(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        surf[size_t(i)] = dc->toSurf(points[i]);
    dc->beginDraw();
    // The interior is filled before the outline, so the pen's pixels end up on top. A null brush
    // skips only the fill.
    Paint brush = Paint::fromBrush(*dc, dc->brush.get());
    if (!brush.isNull())
        FillSurfaceRegion(*dc, Region::fromPolygon(surf.data(), count, dc->polyFillMode == WINDING), brush,
                          RopFromRop2(dc->rop2));
    // Reset once, before the first edge and not for each one, so a styled pen's distance can carry
    // on around the corners.
    dc->penStylePos = 0;
    // The modulo adds the closing edge: with 4 points the edges are 0-1, 1-2, 2-3 and 3-0. The
    // current position is not touched.
    for (int i = 0; i < count; ++i)
        StrokeLine(*dc, surf[size_t(i)], surf[size_t((i + 1) % count)]);
    dc->endDraw();
    return TRUE;
}

BOOL BeginPath(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // Drops any earlier path, whether still open or finished but not yet used.
    dc->figures.clear();
    dc->pathOpen = true;
    dc->pathClosed = false;
    return TRUE;
}

BOOL EndPath(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->pathOpen)
        return FALSE;
    // The figures stay in the context; pathClosed marks them as ready for PathToRegion, which
    // refuses a path that is still open.
    dc->pathOpen = false;
    dc->pathClosed = true;
    return TRUE;
}

BOOL AbortPath(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    dc->figures.clear();
    dc->pathOpen = dc->pathClosed = false;
    return TRUE;
}

BOOL CloseFigure(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->pathOpen)
        return FALSE;
    // Every figure is closed when filled; the next line starts a new one.
    if (!dc->figures.empty() && !dc->figures.back().empty())
        dc->figures.emplace_back();
    return TRUE;
}

// Turns the finished path into a region in device coordinates and uses the path up, so a second
// call without a new path returns null.
HRGN PathToRegion(HDC hdc)
{
    auto dc = FindDC(hdc);
    if (!dc || !dc->pathClosed)
        return nullptr;
    std::vector<Region::Edge> edges;
    for (const auto& fig : dc->figures) {
        // Empty figures and lone points from MoveToEx are normal leftovers of recording and
        // enclose nothing.
        if (fig.size() < 2)
            continue;
        for (size_t i = 0; i < fig.size(); ++i)
            edges.push_back({fig[i], fig[(i + 1) % fig.size()]});
    }
    dc->figures.clear();
    dc->pathClosed = false;
    auto r = std::make_shared<RegionObject>();
    // The fill mode in force now decides how overlapping figures combine, not the one set while
    // the path was recorded.
    r->region = Region::fromEdges(edges, dc->polyFillMode == WINDING);
    return ToHandle<HRGN>(AddObject(std::move(r)));
}

} // namespace win
