#pragma once
// What the external browser view asks of the program beyond the browser host: the boxes of a
// browser that cannot be launched, the splash window, the window list and the chat window's
// browser view and status bar.

#include "platform/base/WinTypes.h"

namespace win {
class CWnd;
}

class INetscapeViewSite
{
public:
    virtual ~INetscapeViewSite() = default;
    virtual void CloseSplash() = 0;
    virtual void RemoveWindow(win::CWnd* window) = 0;
    // The parent window of the chat window's browser view (CChatWnd::GetBrowserView); null
    // without a view or parent.
    virtual win::HWND ChatBrowserViewParent() = 0;
    virtual win::HWND ChatStatusBar() = 0;
};
