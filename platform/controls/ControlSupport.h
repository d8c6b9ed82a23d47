#pragma once
// What the controls share: their per-window words, the parent's colours and the font in use.

#include "platform/controls/Controls.h"

#include <string>

namespace win::controls {

// Extra window words of every control class: 0 the control's state bits, 1 its font.
constexpr int kStateWord = 0;
constexpr int kFontWord = int(sizeof(LONG_PTR));
constexpr int kExtraBytes = 2 * int(sizeof(LONG_PTR));

// Buttons have two more: the bitmap and the icon they may show instead of their text.
constexpr int kButtonBitmapWord = kExtraBytes;
constexpr int kButtonIconWord = kExtraBytes + int(sizeof(LONG_PTR));
constexpr int kButtonExtraBytes = kExtraBytes + 2 * int(sizeof(LONG_PTR));

inline LONG_PTR State(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, kStateWord);
}
inline void SetState(HWND hwnd, LONG_PTR state)
{
    SetWindowLongPtr(hwnd, kStateWord, state);
}
inline DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE));
}
// The client point a mouse message carries in lParam (signed coordinates).
inline POINT PointOf(LPARAM lParam)
{
    return POINT{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
}

// A control whose state is an object keeps it in the state word from WM_NCCREATE (AttachState)
// to WM_NCDESTROY (FreeState).
template <typename T> T* StateObject(HWND hwnd)
{
    return reinterpret_cast<T*>(State(hwnd));
}
template <typename T> void AttachState(HWND hwnd, T* state)
{
    SetState(hwnd, reinterpret_cast<LONG_PTR>(state));
}
template <typename T> void FreeState(HWND hwnd, T* state)
{
    SetState(hwnd, 0);
    delete state;
}

// Asks the parent for the colours (message WM_CTLCOLORBTN or WM_CTLCOLORSTATIC); without an
// answer the DC gets the button-face look. Returns the background brush.
HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message);

// The same for a control with a window-coloured face (WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX or
// WM_CTLCOLORSTATIC), asking target (none: no one); without an answer the DC gets the window look.
HBRUSH WindowColours(HWND hwnd, HDC hdc, UINT message, HWND target);

// Selects the control's font (WM_SETFONT) into hdc, the GUI font when it has none; answers
// the font it replaced.
HGDIOBJ SelectControlFont(HWND hwnd, HDC hdc);

// The metrics of the control's font (as SelectControlFont picks it).
TEXTMETRIC ControlFontMetrics(HWND hwnd);

// Handles WM_SETFONT and WM_GETFONT for a control; false for other messages.
bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// WM_COMMAND to the parent with the control's id and a notification code.
void Notify(HWND hwnd, WORD code);

// The same to another window (none: nothing is sent).
void NotifyWindow(HWND target, HWND hwnd, WORD code);

// The window's text.
std::string TextOf(HWND hwnd);

// Answers WM_PAINT: draw(hdc) paints between BeginPaint and EndPaint.
template <typename Draw> LRESULT PaintWith(HWND hwnd, Draw draw)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    draw(hdc);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace win::controls
