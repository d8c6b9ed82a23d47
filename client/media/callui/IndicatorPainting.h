#pragma once
// Paints the running dots of the call and transfer dialogs into the indicator's area.

#include "platform/base/WinTypes.h"

namespace callui {

// area: the indicator control's rectangle in the dialog's client coordinates.
void PaintIndicatorDots(win::HDC dc, const win::RECT& area, int indicator);

// The indicator control's rectangle in the dialog's client coordinates; empty without it.
win::RECT ItemArea(win::HWND dialog, int id);

} // namespace callui
