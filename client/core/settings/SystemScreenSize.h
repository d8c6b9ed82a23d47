#pragma once
// The desktop's size as the window manager reports it (its system metrics), read at each call so
// that a screen that changes size between two loads of the settings is followed.

#include "client/core/settings/IScreenSize.h"

class SystemScreenSize : public IScreenSize
{
public:
    int GetScreenWidth() override;
    int GetScreenHeight() override;
};
