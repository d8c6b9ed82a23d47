/*
 * Draws the frame as an outer outline in two halves plus one inner line a pixel further in, which
 * gives the edge its depth.
 */
#include "client/room/drawing/Draw3DFrame.h"

#include "widgets/StripLines.h"

void Draw3DFrame(win::HDC hdc, int left, int top, int right, int bottom, bool raised, bool fill)
{
    if (fill) {
        // The fill comes first so the lines stay on top. FillRect leaves out the right and bottom
        // edges, while the lines below use those coordinates themselves.
        const win::RECT r{left, top, right, bottom};
        win::FillRect(hdc, &r, win::GetSysColorBrush(win::COLOR_3DFACE));
    }
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF black = win::RGB(0, 0, 0);
    if (raised) {
        StrokePolyline(hdc, light, {{right, top}, {left, top}, {left, bottom}});
        StrokePolyline(hdc, black, {{right, top}, {right, bottom}, {left, bottom}});
        StrokePolyline(hdc, shadow, {{right - 1, top + 1}, {right - 1, bottom - 1}, {left + 1, bottom - 1}});
    } else {
        StrokePolyline(hdc, shadow, {{right, top}, {left, top}, {left, bottom}});
        StrokePolyline(hdc, light, {{left, bottom}, {right, bottom}, {right, top}});
        StrokePolyline(hdc, black, {{right - 1, top + 1}, {left + 1, top + 1}, {left + 1, bottom - 1}});
    }
}
