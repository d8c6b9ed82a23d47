#include "client/room/gestures/IGestureSound.h"

#include "client/room/roomapp/RoomDefaults.h"

namespace {

// Where no player is set nothing plays: tests set their recording fake, the program its players.
class GestureSoundStandIn : public IGestureSound
{
public:
    void PlayWave(const uint8_t*, size_t) override {}
    void StopWave() override {}
    void PlayMp3(const uint8_t*, size_t) override {}
};

GestureSoundStandIn g_gestureSoundStandIn;
IGestureSound* g_gestureSound = &g_gestureSoundStandIn;

} // namespace

IGestureSound& GestureSound()
{
    if (g_gestureSound == &g_gestureSoundStandIn)
        NoteRoomDefault("gesture sound");
    return *g_gestureSound;
}

void SetGestureSound(IGestureSound* sound)
{
    g_gestureSound = sound ? sound : &g_gestureSoundStandIn;
}
