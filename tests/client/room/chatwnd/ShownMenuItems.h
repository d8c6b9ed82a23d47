#pragma once
// Menu items as the member sees them: the text, with " (grey)" and " (checked)" appended by the
// item's state.

#include "platform/base/WinTypes.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

#include <string>
#include <vector>

namespace menutest {

// The item found by command (or by position, with MF_BYPOSITION); "(none)" when the menu does not
// hold it.
inline std::string ShownItem(win::HMENU menu, win::UINT item, win::UINT by = win::MF_BYCOMMAND)
{
    const win::UINT state = win::GetMenuState(menu, item, by);
    if (state == win::UINT(-1))
        return "(none)";
    if ((state & win::MF_SEPARATOR) && !(state & win::MF_POPUP))
        return "-";
    char text[128] = {};
    win::GetMenuString(menu, item, text, sizeof text, by);
    std::string shown = text;
    if (state & win::MF_GRAYED)
        shown += " (grey)";
    if (state & win::MF_CHECKED)
        shown += " (checked)";
    return shown;
}

// Every item of the popup in order, "-" for a separator.
inline std::vector<std::string> ShownItems(win::HMENU popup)
{
    std::vector<std::string> items;
    for (int i = 0; i < win::GetMenuItemCount(popup); ++i)
        items.push_back(ShownItem(popup, win::UINT(i), win::MF_BYPOSITION));
    return items;
}

} // namespace menutest
