/*
 * Decides whether each payload may be queued, and times how long the queue stays overrun.
 */
#include "client/media/voice/PlaybackBudget.h"

#include <algorithm>

namespace voice {

PlaybackBudget::Verdict PlaybackBudget::Offer(size_t bytes, uint64_t nowMs)
{
    // Capping m_queued keeps the subtraction from wrapping. With 700 of 812 bytes queued, 112 more
    // fit but 113 do not.
    if (bytes <= kMaxQueuedVoiceBytes - std::min(m_queued, kMaxQueuedVoiceBytes)) {
        m_queued += bytes;
        return Verdict::Play;
    }
    m_dropped += bytes;
    m_droppedSincePlayed = true;
    if (!m_overrunSince)
        m_overrunSince = nowMs;
    else if (nowMs - std::min(nowMs, *m_overrunSince) >= kVoiceOverrunCloseMs)
        return Verdict::Close;
    return Verdict::Drop;
}

void PlaybackBudget::Played(size_t bytes)
{
    m_queued -= std::min(bytes, m_queued);
    if (!m_droppedSincePlayed)
        m_overrunSince.reset();
    m_droppedSincePlayed = false;
}

} // namespace voice
