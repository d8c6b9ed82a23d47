#pragma once
// What the Community Servers dialog asks of the application: its boxes, captioned by string 176
// "Community Servers", and the list fonts its rows are drawn in.

#include "platform/base/WinTypes.h"

#include <string>

class IServersDlgSite
{
public:
    virtual ~IServersDlgSite() = default;

    // The message box of string 176 and the format string filled with text.
    virtual void ShowMessageBox(unsigned formatId, const std::string& text) = 0;
    // The info box of string 176, the format string and string 199.
    virtual void ShowInfoBox(unsigned formatId) = 0;
    // The application's list font, bold or regular; the application owns it.
    virtual win::HFONT ListFont(bool bold) = 0;
};
