#pragma once
// A game's sound player: plays the module's "WAVSOUND" resources on its context's clip channel,
// so players in other contexts keep their clips. While muted it plays nothing. No call throws:
// a sound that cannot play is simply not heard.

#include <string_view>

namespace win::media {
class ClipChannel;
}

class CSoundPlayer
{
public:
    explicit CSoundPlayer(win::media::ClipChannel& channel);

    // interrupt: cut the playing clip off; else the new clip is dropped while one plays.
    void Play(std::string_view name, bool interrupt);
    void Mute();
    void Unmute() { m_muted = false; }
    void StopSound();
    bool IsMuted() const { return m_muted; }

private:
    win::media::ClipChannel& m_channel;
    bool m_muted = false;
};
