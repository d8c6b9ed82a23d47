#pragma once
// The splash window that shows the edition's picture while the chat window is being built: the
// chat window enables and shows it before its wait, the client core closes it when start-up
// ends.

#include "platform/base/WinTypes.h"

class ISplashWindow
{
public:
    virtual ~ISplashWindow() = default;
    virtual void SetSplashEnabled(bool enabled) = 0;
    // Shows it when it is enabled and not shown yet; parent may be null.
    virtual void ShowSplash(win::HWND parent) = 0;
    virtual void CloseSplash() = 0;
};
