#pragma once
// The 3-D frame of the room's palettes, drawn with one-pixel lines: raised (light top and left,
// black and shadow at the bottom and right) or sunken (the reverse), optionally on a face-coloured
// fill.

#include "platform/gdi/WinGdi.h"

void Draw3DFrame(win::HDC hdc, int left, int top, int right, int bottom, bool raised, bool fill);
