#pragma once
// Gesture players that play nothing, for tests that do not listen.

#include "client/room/gestures/IGestureSound.h"

namespace roomtest {

class SilentGestureSound : public IGestureSound
{
public:
    void PlayWave(const uint8_t*, size_t) override {}
    void StopWave() override {}
    void PlayMp3(const uint8_t*, size_t) override {}
};

} // namespace roomtest
