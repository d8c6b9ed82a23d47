#pragma once
// What the game tables' tests read of a board window and of the dialogs its game opens over it.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace gametest {

// The pixels of an area of the window's client, rows bottom up.
std::vector<uint32_t> WindowPixels(win::HWND window, const win::RECT& area);
// A window with the caption that the board owns or is the parent of; null when none.
win::HWND DialogOver(win::HWND board, const std::string& caption);
// The dialogs with these captions open over the board, each as "caption: text" (the text of its
// first static control).
std::vector<std::string> DialogsOver(win::HWND board, std::initializer_list<const char*> captions);
// Presses a button of the board's dialog with the caption; false when none is open.
bool PressDialogButton(win::HWND board, const std::string& caption, int button);
// Dispatches the messages queued for this thread.
void PumpMessages();

} // namespace gametest
