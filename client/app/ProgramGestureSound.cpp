#include "client/app/ProgramGestureSound.h"

#include "client/app/standins/MediaStandIn.h"
#include "client/app/standins/SoundLibraryStandIn.h"

void ProgramGestureSound::PlayWave(const uint8_t* data, size_t size)
{
    m_media.PlayWave(data, size);
}

void ProgramGestureSound::StopWave()
{
    m_media.StopWave();
}

void ProgramGestureSound::PlayMp3(const uint8_t* data, size_t size)
{
    m_library.PlaySound(data, size);
}
