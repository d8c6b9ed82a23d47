#pragma once
// Keeps an edit box's text within a number of bytes: a longer text (typed or pasted) is cut
// without splitting a UTF-8 character and written back, with the caret at its end. Dialogs call
// it on every change of the box, since the box itself counts bytes and could cut a character.

#include "platform/base/WinTypes.h"

#include <cstddef>

void KeepEditWithin(win::HWND edit, size_t maxBytes);
