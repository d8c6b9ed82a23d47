#pragma once
// Where a window opens beside another without covering it: to its right, else to its left, at
// the other's top, kept on the screen. The invite dialog opens so beside the buddy list, whose
// names the member drags onto it.

#include "platform/user/core/WinUser.h"

// The top-left corner for a window of `size` beside `beside` on `screen`. With room on neither
// side it stands at the screen's right edge, over part of `beside`.
win::POINT BesidePlacement(const win::RECT& beside, win::SIZE size, const win::RECT& screen);
