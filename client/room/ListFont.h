#pragma once
// The font of the room view's self-drawn lists: Arial of 8 points taken against 68 rather than
// 72 points to the inch (so a little larger than 8 points), normal weight, variable pitch.

#include "platform/gdi/WinGdi.h"

// The font height (negative: a character height) at that many vertical pixels per inch.
int ListFontHeight(int pixelsPerInch);
// A new list font for the device context's vertical pixels per inch; the caller deletes it.
win::HFONT CreateListFont(win::HDC dc);
