#pragma once
// How much of the partner's speech may wait for the playing device. The device drains GSM 6.10
// at its real rate whatever the partner sends, so without a bound a partner that sends faster
// fills the member's memory. About half a second may wait; the excess is dropped, and a partner
// that goes on overrunning for a few seconds is not speaking but flooding: its connection closes.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace voice {

// 1625 bytes a second of GSM 6.10: half a second.
constexpr size_t kMaxQueuedVoiceBytes = 1625 / 2;
// An overrun lasting this long ends the connection.
constexpr uint64_t kVoiceOverrunCloseMs = 3000;

class PlaybackBudget
{
public:
    enum class Verdict
    {
        Play,  // queue it (the bytes now count as queued)
        Drop,  // the queue is full
        Close, // the queue has been overrun for too long: close the connection
    };

    Verdict Offer(size_t bytes, uint64_t nowMs);
    // A queued buffer came back from the device. An overrun ends when a whole buffer's time
    // passed without a drop.
    void Played(size_t bytes);
    // A buffer offered but never queued on the device after all.
    void Withdraw(size_t bytes) { m_queued -= bytes < m_queued ? bytes : m_queued; }

    size_t Queued() const { return m_queued; }
    bool Overrunning() const { return m_overrunSince.has_value(); }
    // Bytes dropped since the overrun began (or since the last one ended).
    uint64_t Dropped() const { return m_dropped; }
    // Clears the count of dropped bytes, once it was reported.
    void ForgetDropped() { m_dropped = 0; }

private:
    size_t m_queued = 0;
    std::optional<uint64_t> m_overrunSince;
    bool m_droppedSincePlayed = false;
    uint64_t m_dropped = 0;
};

} // namespace voice
