#pragma once
// What the event dialogs that lay out their own rows share: a control's rectangle in its
// dialog's client area, and a copy of a template control (its class, font and size) made at run
// time under another id.

#include "platform/base/WinTypes.h"

#include <string>

namespace events {

win::RECT ControlRect(win::HWND dialog, int id);
win::HWND GetControl(win::HWND dialog, int id);
std::string ControlText(win::HWND dialog, int id);
bool IsChecked(win::HWND dialog, int id);
// A visible child of the dialog with the template control's font; none when the template has
// no such control.
win::HWND CopyControl(win::HWND dialog, int templateId, int id, const std::string& text, win::DWORD style,
                      const win::RECT& rect);
void MoveControl(win::HWND dialog, int id, const win::RECT& rect);
// Grows the dialog's window by the client sizes given.
void GrowDialog(win::HWND dialog, int dx, int dy);

} // namespace events
