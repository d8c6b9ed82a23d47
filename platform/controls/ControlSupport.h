#pragma once
// What the controls share: their per-window words, the parent's colours and the font in use.

#include "platform/controls/Controls.h"

#include <string>

namespace win::controls {

// Extra window words of every control class: 0 the control's state bits, 1 its font.
constexpr int kStateWord = 0;
constexpr int kFontWord = int(sizeof(LONG_PTR));
constexpr int kExtraBytes = 2 * int(sizeof(LONG_PTR));

inline LONG_PTR State(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, kStateWord);
}
inline void SetState(HWND hwnd, LONG_PTR state)
{
    SetWindowLongPtr(hwnd, kStateWord, state);
}

// Asks the parent for the colours (message WM_CTLCOLORBTN or WM_CTLCOLORSTATIC); without an
// answer the DC gets the button-face look. Returns the background brush.
HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message);

// Selects the control's font (WM_SETFONT) into hdc, the GUI font when it has none; answers
// the font it replaced.
HGDIOBJ SelectControlFont(HWND hwnd, HDC hdc);

// Handles WM_SETFONT and WM_GETFONT for a control; false for other messages.
bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// WM_COMMAND to the parent with the control's id and a notification code.
void Notify(HWND hwnd, WORD code);

// The window's text.
std::string TextOf(HWND hwnd);

} // namespace win::controls
