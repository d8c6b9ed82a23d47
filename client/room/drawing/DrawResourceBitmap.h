#pragma once
// A bitmap of the resource library stretched into a rectangle, as the lists draw their icons.

#include "platform/gdi/WinGdi.h"

// Nothing is drawn when the library has no bitmap of that id.
void DrawResourceBitmap(win::HDC dc, int bitmapId, const win::RECT& into);
