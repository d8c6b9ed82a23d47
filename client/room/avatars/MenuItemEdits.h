#pragma once
// The edits the avatar windows make to their context menus, by command id: a new text, greyed or
// enabled, checked, removed, appended. A text is set before the item's state, which it resets.

#include "platform/base/WinTypes.h"

#include <string>

namespace win {
class CMenu;
} // namespace win

void SetItemText(win::CMenu& menu, win::UINT id, const std::string& text);
void GreyItem(win::CMenu& menu, win::UINT id, bool grey);
void CheckItem(win::CMenu& menu, win::UINT id, bool check);
void RemoveItem(win::CMenu& menu, win::UINT id);
// Appends a command item, greyed when asked.
void AppendItem(win::CMenu& menu, win::UINT id, const std::string& text, bool grey = false);
void AppendSeparator(win::CMenu& menu);
// A string of the resource library.
std::string ResourceText(win::UINT id);
