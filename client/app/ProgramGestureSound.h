#pragma once
// The players of gesture sounds in the program: WAV clips go to the platform's wave player (with
// voice and file transfer, the media stand-in), MP3 clips to the clip library.

#include "client/room/gestures/IGestureSound.h"

class MediaStandIn;
class SoundLibraryStandIn;

class ProgramGestureSound : public IGestureSound
{
public:
    // Both outlive this object.
    ProgramGestureSound(MediaStandIn& media, SoundLibraryStandIn& library)
        : m_media(media), m_library(library)
    {
    }

    void PlayWave(const uint8_t* data, size_t size) override;
    void StopWave() override;
    void PlayMp3(const uint8_t* data, size_t size) override;

private:
    MediaStandIn& m_media;
    SoundLibraryStandIn& m_library;
};
