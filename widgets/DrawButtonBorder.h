#pragma once
// The classic border of the skinned push button, one-pixel lines inside (left, top, right,
// bottom): raised, light at the top and left with black and shadow at the bottom and right;
// pressed, shadow and black at the top and left with white at the bottom and right.

#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

#include <functional>

void DrawButtonBorder(win::HDC dc, int left, int top, int right, int bottom, bool raised);

// The focus look of the owner-drawn buttons on the item rectangle: while focused a black frame
// and a dotted focus rectangle 3 pixels inside; without focus a frame in the button's own colour
// over the black one. When only the focus changed (focusAlone) the dotted rectangle drawn before
// is taken away again, since nothing else repaints the inside.
void DrawButtonFocus(win::HDC dc, const win::RECT& item, bool focused, win::COLORREF unfocusedFrame,
                     bool focusAlone);

// An owner-drawn button's item as the skinned buttons draw it, inside the application palette:
// the face when the whole item or its pressed state is to be drawn, then the focus look (alone
// when only the focus changed).
using ButtonFace = std::function<void(win::HDC dc, const win::RECT& item, bool pressed, bool disabled)>;
void DrawSkinnedItem(const win::DRAWITEMSTRUCT& dis, win::COLORREF unfocusedFrame, const ButtonFace& drawFace);
