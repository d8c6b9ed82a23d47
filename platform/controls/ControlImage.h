#pragma once
// Pictures shown by controls (bitmap and icon buttons, picture statics): their size and drawing.

#include "platform/controls/Controls.h"

namespace win::controls {

// The picture's size in pixels; 0 x 0 for no picture.
SIZE ImageSize(WPARAM kind, HANDLE image);

// Draws the picture with its top left corner at (x, y).
void DrawImage(HDC hdc, WPARAM kind, HANDLE image, int x, int y);

} // namespace win::controls
