#pragma once
// The clip library Tulamp3 in the program: start-up initialises it on the user-interface thread,
// and the gesture sounds play their MP3 clips through it.

#include "client/core/neighbours/ISoundLibrary.h"

#include <cstddef>
#include <cstdint>

class ProgramSoundLibrary : public ISoundLibrary
{
public:
    // Tulamp3_InitModule.
    void InitModule(win::HINSTANCE instance) override;
    // Tulamp3_PlaySound: stops the clip that plays; with data, plays this one (a copy of its
    // own); with no data it only stops.
    void PlaySound(const uint8_t* data, size_t size);
};
