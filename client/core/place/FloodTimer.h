#pragma once
// One guard against whispers that come too fast: a guarded action is taken only when the timer
// was never set or at least a second has passed since it was last set. The timer is set both
// when it refuses and when the guarded action is taken, so a steady stream less than a second
// apart is refused as a whole. Times are the 64-bit millisecond clock (GetTickCount64).

#include <cstdint>

class FloodTimer
{
public:
    static constexpr uint64_t kIntervalMs = 1000;

    // True when the action may be taken now; a refusal sets the timer.
    bool Allows(uint64_t now)
    {
        if (m_stamp == 0 || now >= m_stamp + kIntervalMs)
            return true;
        Take(now);
        return false;
    }
    // The guarded action was taken at that time (0 stands for "never set", so time 0 counts as 1).
    void Take(uint64_t now) { m_stamp = now == 0 ? 1 : now; }
    // Allows, and when it does the action counts as taken at once.
    bool Pass(uint64_t now)
    {
        if (!Allows(now))
            return false;
        Take(now);
        return true;
    }

private:
    uint64_t m_stamp = 0;
};

// The four timers of the place's whispers.
struct FloodTimers
{
    FloodTimer profile; // answers to profile requests
    FloodTimer control; // control whispers
    FloodTimer peer;    // in-place file offers, voice calls and file offers share it
    FloodTimer away;    // the automatic away answer
};
