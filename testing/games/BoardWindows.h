#pragma once
// What the game tables' tests read of a board window and of the dialogs its game opens over it.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gametest {

// The pixels of an area of the window's client, rows bottom up.
std::vector<uint32_t> WindowPixels(win::HWND window, const win::RECT& area);
// A window with the caption that the board owns or is the parent of; null when none.
win::HWND DialogOver(win::HWND board, const std::string& caption);
// The text of the dialog's first static control.
std::string DialogText(win::HWND dialog);
// Dispatches the messages queued for this thread.
void PumpMessages();

} // namespace gametest
