/*
 * Finds a clip by name in the current module's resources and starts it on the context's channel. A
 * muted player or a missing clip ends the call silently, and exceptions are caught and traced.
 */
#include "games/framework/CSoundPlayer.h"

#include "platform/base/Trace.h"
#include "platform/media/ClipChannel.h"
#include "platform/resources/Resources.h"

namespace {

constexpr char kSoundType[] = "WAVSOUND";

} // namespace

CSoundPlayer::CSoundPlayer(win::media::ClipChannel& channel) : m_channel(channel) {}

void CSoundPlayer::Play(std::string_view name, bool interrupt)
{
    if (m_muted)
        return;
    try {
        const std::span<const win::BYTE> clip =
            win::FindResourceBytes(win::GetCurrentResourceModule(), name, kSoundType);
        if (clip.empty())
            return;
        // SND_ASYNC returns while the clip still plays from the resource bytes, so the module must
        // stay loaded until it ends.
        win::DWORD flags = win::SND_ASYNC | win::SND_NODEFAULT | win::SND_MEMORY;
        if (!interrupt)
            flags |= win::SND_NOSTOP;
        m_channel.play(clip, flags);
    } catch (...) {
        win::trace::Write("game sounds: a clip failed to play");
    }
}

void CSoundPlayer::Mute()
{
    // Unmute only clears this flag; the clip stopped here does not resume.
    m_muted = true;
    StopSound();
}

void CSoundPlayer::StopSound()
{
    try {
        m_channel.stop();
    } catch (...) {
        win::trace::Write("game sounds: stopping the clip failed");
    }
}
