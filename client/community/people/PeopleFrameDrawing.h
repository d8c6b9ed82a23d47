#pragma once
// The people page's background around its list: a frame of pieces of the frame picture (bitmap
// 218: 13 x 13 corners, 4-pixel edge strips) round the list's rectangle, and a strip of 26 x 26
// tiles (bitmap 213) along the page's bottom.

#include "platform/gdi/WinGdi.h"

// frame: a memory DC holding bitmap 218; list: the list window's rectangle in dc's coordinates.
void DrawPeopleFrame(win::HDC dc, win::HDC frame, const win::RECT& list);
// tile: a memory DC holding bitmap 213; client: the page's client rectangle.
void DrawPeopleStrip(win::HDC dc, win::HDC tile, const win::RECT& client);
