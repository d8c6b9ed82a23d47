#pragma once
// The seat map's lettering: its two faces ("Arial" for the legend and labels, "Times Roman" for
// titles, which the platform has no face of that name for and so takes as its serif face by
// family), and text in a colour, with the font and colours selected and put back around it.

#include "platform/gdi/WinGdi.h"

#include <initializer_list>
#include <string>

// A font of the face at that height and weight; null when it cannot be made.
win::HFONT MakeSeatMapFont(const char* face, int height, int weight);
// The face at the height and weight, or at the largest smaller height (not below 8) at which the
// widest of the texts, measured on dc, fits in width pixels: the legend's fixed texts must not
// run past the picture they stand on.
win::HFONT MakeFittingSeatMapFont(win::HDC dc, const char* face, int height, int weight,
                                  std::initializer_list<std::string> texts, int width);
// "Times Roman" at the height and weight, or at height 18 weight 700 when that cannot be made.
win::HFONT MakeTitleFont(int height, int weight);

// The font (not deleted; null keeps the selected one) and the text colour on the background
// colour, or on what is there when background is transparent (CLR_INVALID), while it lives.
class SeatMapTextScope
{
public:
    SeatMapTextScope(win::HDC dc, win::HFONT font, win::COLORREF colour, win::COLORREF background);
    ~SeatMapTextScope();
    SeatMapTextScope(const SeatMapTextScope&) = delete;
    SeatMapTextScope& operator=(const SeatMapTextScope&) = delete;

private:
    win::HDC m_dc;
    win::HGDIOBJ m_oldFont = nullptr;
    win::COLORREF m_oldColour, m_oldBack;
    int m_oldMode;
};

// One line at (x, y) in that font and colours.
void DrawSeatMapText(win::HDC dc, win::HFONT font, int x, int y, const std::string& text, win::COLORREF colour,
                     win::COLORREF background);
