#pragma once
// The clip library until it is built: its initialisation has nothing to make yet, and its MP3
// clips play nothing.

#include "client/core/neighbours/ISoundLibrary.h"

#include <cstddef>
#include <cstdint>

class SoundLibraryStandIn : public ISoundLibrary
{
public:
    void InitModule(win::HINSTANCE instance) override;
    // Tulamp3_PlaySound: stops the clip that plays; with data, plays this one (a copy of its
    // own); with no data and size 0 it only stops.
    void PlaySound(const uint8_t* data, size_t size);
};
