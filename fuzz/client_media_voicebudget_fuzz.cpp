// The playing end's budget on any sequence of a partner's payloads, played buffers and clock
// steps: each byte pair is one step. What waits for the device never passes half a second, a
// connection is closed only after an overrun lasting the limit, and only while overrunning.
#include "client/media/voice/PlaybackBudget.h"

#include <cstddef>
#include <cstdint>
#include <deque>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    voice::PlaybackBudget budget;
    std::deque<size_t> queued; // the device's buffers, oldest first
    uint64_t now = uint64_t(size) * 7;
    uint64_t overrunSince = 0;
    bool overrunning = false;
    for (size_t at = 0; at + 1 < size; at += 2) {
        const uint8_t op = data[at], arg = data[at + 1];
        switch (op % 3) {
        case 0: { // a payload of 1..4096 bytes
            const size_t bytes = (size_t(op >> 2) << 8 | arg) % 4096 + 1;
            const bool wasOverrunning = budget.Overrunning();
            const auto verdict = budget.Offer(bytes, now);
            if (verdict == voice::PlaybackBudget::Verdict::Play)
                queued.push_back(bytes);
            if (verdict != voice::PlaybackBudget::Verdict::Play && !wasOverrunning) {
                overrunning = true;
                overrunSince = now;
            }
            if (verdict == voice::PlaybackBudget::Verdict::Close &&
                (!overrunning || now - overrunSince < voice::kVoiceOverrunCloseMs))
                __builtin_trap();
            break;
        }
        case 1: // the oldest buffer comes back played
            if (!queued.empty()) {
                budget.Played(queued.front());
                queued.pop_front();
                overrunning = budget.Overrunning();
            }
            break;
        default: // time passes
            now += uint64_t(arg) * (op >> 2 ? 50 : 1);
            break;
        }
        size_t sum = 0;
        for (size_t q : queued)
            sum += q;
        if (sum != budget.Queued() || sum > voice::kMaxQueuedVoiceBytes)
            __builtin_trap();
    }
    return 0;
}
