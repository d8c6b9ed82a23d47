#pragma once
// The seat map's lettering: its two faces ("Arial" for the legend and labels, "Times Roman" for
// titles, which the platform has no face of that name for and so takes as its serif face by
// family), and one line of text in a colour, selected and put back around the drawing.

#include "platform/gdi/WinGdi.h"

#include <string>

// A font of the face at that height and weight; null when it cannot be made.
win::HFONT MakeSeatMapFont(const char* face, int height, int weight);
// "Times Roman" at the height and weight, or at height 18 weight 700 when that cannot be made.
win::HFONT MakeTitleFont(int height, int weight);

// Draws text with the font (not deleted) at (x, y): in the colour on the background colour, or
// on what is there when background is transparent (CLR_INVALID).
void DrawSeatMapText(win::HDC dc, win::HFONT font, int x, int y, const std::string& text, win::COLORREF colour,
                     win::COLORREF background);
