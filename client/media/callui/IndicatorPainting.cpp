/*
 * Draws the indicator as a row of filled circles, taking colours and positions from the display
 * functions. ItemArea supplies the rectangle that PaintIndicatorDots expects.
 */
#include "client/media/callui/IndicatorPainting.h"

#include "client/media/display/CallIndicator.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

namespace callui {
namespace {

win::COLORREF DotRgb(display::DotColour colour)
{
    switch (colour) {
    case display::DotColour::Green:
        return win::RGB(0, 255, 0);
    case display::DotColour::Red:
        return win::RGB(255, 0, 0);
    default:
        return win::RGB(255, 255, 255);
    }
}

} // namespace

void PaintIndicatorDots(win::HDC dc, const win::RECT& area, int indicator)
{
    const int width = area.right - area.left;
    const int middle = (area.top + area.bottom) / 2;
    const int half = display::kDotDiameter / 2;
    for (int dot = 1; dot <= display::kIndicatorDots; ++dot) {
        const win::HBRUSH brush = win::CreateSolidBrush(DotRgb(display::IndicatorDotColour(indicator, dot)));
        const win::HGDIOBJ old = win::SelectObject(dc, brush);
        // For an area 150 wide the step is 150 / 15 = 10, so dot 1 is centred at left + 10 and dot
        // 14 at left + 140.
        const int x = display::IndicatorDotX(area.left, width, dot);
        win::Ellipse(dc, x - half, middle - half, x + half, middle + half);
        // A brush must not be deleted while selected, so the old one goes back first.
        win::SelectObject(dc, old);
        win::DeleteObject(brush);
    }
}

win::RECT ItemArea(win::HWND dialog, int id)
{
    win::RECT area{};
    const win::HWND item = win::GetDlgItem(dialog, id);
    if (!item)
        return area;
    win::GetWindowRect(item, &area);
    // Null means from screen coordinates; the rectangle is converted as two points.
    win::MapWindowPoints(nullptr, dialog, reinterpret_cast<win::LPPOINT>(&area), 2);
    return area;
}

} // namespace callui
