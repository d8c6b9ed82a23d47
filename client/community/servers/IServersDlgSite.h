#pragma once
// What the Community Servers dialog asks of the application: the list fonts its rows are drawn in.

#include "platform/base/WinTypes.h"

#include <string>

class IServersDlgSite
{
public:
    virtual ~IServersDlgSite() = default;

    // The application's list font, bold or regular; the application owns it.
    virtual win::HFONT ListFont(bool bold) = 0;
};
