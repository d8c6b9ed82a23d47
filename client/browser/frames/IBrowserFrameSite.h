#pragma once
// What a browser frame asks of the application: the windows it stands in or over, and the local
// blank page a closed frame shows.

#include "platform/base/WinTypes.h"

#include <string>

class IBrowserFrameSite
{
public:
    virtual ~IBrowserFrameSite() = default;
    // The place's page frame, once the application has started; null before.
    virtual win::HWND PageFrameWindow() = 0;
    // The chat window; null when there is none.
    virtual win::HWND ChatWindow() = 0;
    virtual std::string BlankPagePath() = 0;
};
