#pragma once
// Centres a top-level window on the desktop (not over its owner), keeping its size and z-order.

#include "platform/base/WinTypes.h"

void CentreOnDesktop(win::HWND window);
