#pragma once
// What the bridge needs of an external browser view: the window it posts the view's messages
// to, the view's protocol word, and its status text.

#include "platform/base/WinTypes.h"

#include <string>

class INetscapeView
{
public:
    virtual ~INetscapeView() = default;
    virtual win::HWND NetscapeViewWindow() = 0;
    virtual std::string NetscapeProtocolWord() = 0;
    // The view passes it to CBrowserEvents::OnStatusText.
    virtual void NetscapeStatusText(const std::string& text) = 0;
};
