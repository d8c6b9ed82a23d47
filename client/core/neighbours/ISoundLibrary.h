#pragma once
// What start-up uses of the sound library: its initialisation, which makes the clip player and
// its hidden notification window on the calling (user-interface) thread.

#include "platform/base/WinTypes.h"

class ISoundLibrary
{
public:
    virtual ~ISoundLibrary() = default;
    // Tulamp3_InitModule with the program's instance handle; its result is not used.
    virtual void InitModule(win::HINSTANCE instance) = 0;
};
