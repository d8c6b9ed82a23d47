#pragma once
// Where the sounds of gestures are played: WAV clips by the platform's checked wave player, MP3
// clips by the sound library. Both play asynchronously from a copy of their own, and a clip that
// does not decode plays nothing. The chat window's balloons are made with the program's players.

#include <cstddef>
#include <cstdint>

class IGestureSound
{
public:
    virtual ~IGestureSound() = default;

    // Stops the WAV clip that plays and plays this one, without a default sound when it does not
    // decode.
    virtual void PlayWave(const uint8_t* data, size_t size) = 0;
    virtual void StopWave() = 0;
    // Tulamp3_PlaySound: stops the MP3 clip that plays; with data, plays this one; with no data
    // and size 0 it only stops.
    virtual void PlayMp3(const uint8_t* data, size_t size) = 0;
};
