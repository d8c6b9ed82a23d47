#pragma once
// The players of gesture sounds in the program: WAV clips go to the platform's clip player, MP3
// clips to the clip library.

#include "client/room/gestures/IGestureSound.h"

class ProgramSoundLibrary;

class ProgramGestureSound : public IGestureSound
{
public:
    // The library outlives this object.
    explicit ProgramGestureSound(ProgramSoundLibrary& library) : m_library(library) {}

    void PlayWave(const uint8_t* data, size_t size) override;
    void StopWave() override;
    void PlayMp3(const uint8_t* data, size_t size) override;

private:
    ProgramSoundLibrary& m_library;
};
