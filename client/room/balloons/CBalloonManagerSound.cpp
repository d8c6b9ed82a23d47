// The one gesture sound of the balloons: pending from the balloon's creation, played when its
// sound frame comes up, stopped when another comes or its balloon goes.

#include "client/room/balloons/CBalloonManager.h"

#include "client/room/gestures/IGestureSound.h"

void CBalloonManager::SetSound(CBalloonWnd* balloon, std::span<const uint8_t> data, int kind)
{
    StopSound();
    m_sound.assign(data.begin(), data.end());
    m_hasSound = true;
    // The kind goes with the clip: a later balloon without sound must not change how it plays.
    m_soundKind = kind;
    m_soundOwner = balloon;
}

void CBalloonManager::PlaySound(CBalloonWnd* balloon)
{
    if (!m_hasSound || balloon != m_soundOwner || !m_players)
        return;
    IGestureSound& sound = *m_players;
    if (m_soundKind == 0) {
        sound.StopWave();
        sound.PlayWave(m_sound.data(), m_sound.size());
    } else {
        sound.PlayMp3(nullptr, 0);
        sound.PlayMp3(m_sound.data(), m_sound.size());
    }
}

void CBalloonManager::StopSound()
{
    if (!m_hasSound)
        return;
    if (m_players) {
        m_players->StopWave();
        m_players->PlayMp3(nullptr, 0);
    }
    m_sound.clear();
    m_sound.shrink_to_fit();
    m_hasSound = false;
    m_soundOwner = nullptr;
}
