#pragma once
// The clipboard's plain text, as the tests of edit commands read it.

#include "platform/user/wm/WinUserWm.h"

#include <string>

namespace strips {

// Empty when there is none.
inline std::string ClipboardText()
{
    std::string text;
    if (!win::OpenClipboard(nullptr))
        return text;
    if (win::HANDLE data = win::GetClipboardData(win::CF_TEXT)) {
        text = static_cast<const char*>(win::GlobalLock(data));
        win::GlobalUnlock(data);
    }
    win::CloseClipboard();
    return text;
}

} // namespace strips
