/*
 * Draws a bevelled frame two pixels deep out of GDI lines, over an optional fill in the system's
 * face colour. Raised and sunken frames swap the light and dark edges.
 */
#include "client/room/Draw3DFrame.h"

namespace {

// A line through the points, in the colour (the last point itself not drawn, as lines go).
void FrameLine(win::HDC hdc, win::COLORREF colour, std::initializer_list<win::POINT> points)
{
    // At least one point is needed, since the first is read unchecked as the starting position.
    win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, colour);
    win::HGDIOBJ old = win::SelectObject(hdc, pen);
    auto p = points.begin();
    win::MoveToEx(hdc, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p)
        win::LineTo(hdc, p->x, p->y);
    // The old pen goes back first because GDI must not delete a pen that is still selected into a
    // device context.
    win::SelectObject(hdc, old);
    win::DeleteObject(pen);
}

} // namespace

void Draw3DFrame(win::HDC hdc, int left, int top, int right, int bottom, bool raised, bool fill)
{
    if (fill) {
        const win::RECT r{left, top, right, bottom};
        // FillRect leaves out the right and bottom edges, which the outer lines then cover: with
        // left 0 and right 10 the fill ends at column 9 and the line stands at column 10.
        win::FillRect(hdc, &r, win::GetSysColorBrush(win::COLOR_3DFACE));
    }
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF black = win::RGB(0, 0, 0);
    if (raised) {
        FrameLine(hdc, light, {{right, top}, {left, top}, {left, bottom}});
        FrameLine(hdc, black, {{right, top}, {right, bottom}, {left, bottom}});
        FrameLine(hdc, shadow, {{right - 1, top + 1}, {right - 1, bottom - 1}, {left + 1, bottom - 1}});
    } else {
        FrameLine(hdc, shadow, {{right, top}, {left, top}, {left, bottom}});
        // Starting at the bottom left paints the corner the shadow line stopped short of, and
        // stopping before the top right leaves that corner in the shadow colour.
        FrameLine(hdc, light, {{left, bottom}, {right, bottom}, {right, top}});
        FrameLine(hdc, black, {{right - 1, top + 1}, {left + 1, top + 1}, {left + 1, bottom - 1}});
    }
}
