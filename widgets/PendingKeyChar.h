#pragma once
// A Control key press that a window took as a command must not also type: its character message
// is taken out of the queue.

#include "platform/base/WinTypes.h"

// Removes the queued WM_CHAR of the window that the Control+key press made, if it is there;
// other messages stay.
void RemovePendingControlChar(win::HWND hwnd, win::UINT key);
