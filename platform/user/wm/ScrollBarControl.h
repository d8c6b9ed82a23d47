#pragma once
// The window scroll-bar code lent to the scroll-bar control: the control keeps its bar (SB_CTL)
// in its own window record and is drawn, hit-tested and tracked exactly like a window's bars.

#include "platform/user/wm/WinUserWm.h"

namespace win::wm {

// The control's range, page and position, as SetScrollInfo / GetScrollInfo on a window's bar.
int SetControlScrollInfo(HWND control, const SCROLLINFO* info, BOOL redraw);
BOOL GetControlScrollInfo(HWND control, SCROLLINFO* info);
void EnableControlArrows(HWND control, UINT arrows); // ESB_ flags
void DrawControlScrollBar(HWND control, HDC dc, const RECT& rect, bool vertical);
// Follows the mouse pressed at a screen point of the control until the button is released;
// WM_HSCROLL / WM_VSCROLL go to the control's parent with lParam the control.
void TrackControlScrollBar(HWND control, POINT screen, bool vertical);

} // namespace win::wm
