#include "client/app/ProgramGestureSound.h"

#include "client/app/ProgramSoundLibrary.h"
#include "platform/media/Media.h"

void ProgramGestureSound::PlayWave(const uint8_t* data, size_t size)
{
    // A clip that does not read plays nothing: no default sound in its place.
    if (data)
        win::media::PlayWaveClip(data, size, win::SND_ASYNC | win::SND_MEMORY | win::SND_NODEFAULT);
}

void ProgramGestureSound::StopWave()
{
    win::media::PlayWaveClip(nullptr, 0, 0);
}

void ProgramGestureSound::PlayMp3(const uint8_t* data, size_t size)
{
    m_library.PlaySound(data, size);
}
