#include "client/room/gestures/IGestureSound.h"

#include "client/room/roomapp/RoomDefaults.h"
#include "platform/base/Trace.h"

#include <atomic>
#include <string>

namespace {

// Says once per player that there is nothing to play with, so a run shows it without repeating.
class GestureSoundStandIn : public IGestureSound
{
public:
    void PlayWave(const uint8_t*, size_t) override { Missing(m_waveTold, "wave player"); }
    void StopWave() override {}
    void PlayMp3(const uint8_t* data, size_t) override
    {
        if (data)
            Missing(m_mp3Told, "sound library");
    }

private:
    static void Missing(std::atomic<bool>& told, const char* player)
    {
        if (!told.exchange(true))
            win::trace::Write(std::string("room view: no ") + player + " to play a gesture sound");
    }

    std::atomic<bool> m_waveTold{false};
    std::atomic<bool> m_mp3Told{false};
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
