#pragma once
// Pictures of the sample's windows for its tests: a top-level window drawn afresh and saved as
// a PNG.

#include "platform/base/WinTypes.h"

#include <string>

// False when the window is not shown or the file could not be written.
bool SaveWindowPicture(win::HWND hWnd, const std::string& path);
