#pragma once
// The clip library until it is built: its initialisation has nothing to make yet.

#include "client/core/ISoundLibrary.h"

class SoundLibraryStandIn : public ISoundLibrary
{
public:
    void InitModule(win::HINSTANCE instance) override;
};
