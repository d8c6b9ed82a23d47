#pragma once
// Shared state of the platform clock and of every blocked Waiter. Internal to platform/base.

#include "platform/base/Clock.h"
#include "platform/base/Waiter.h"

#include <atomic>
#include <mutex>
#include <set>

namespace win::detail {

struct Waiter::State
{
    int eventFd = -1;
    std::atomic<bool> wakePending{false};
    // Set for a wait on the real clock, before the clock's kind is read (see Waiter::wait).
    std::atomic<bool> realWait{false};
    // Guarded by ClockCore::mutex.
    bool blocked = false;
    bool participant = false;
    uint64_t deadline = kNoDeadline;
    std::span<pollfd> fds;
};

struct ClockCore
{
    std::mutex mutex;
    std::atomic<bool> isVirtual{false};
    std::atomic<uint64_t> virtualNow{0};
    uint64_t virtualStart = 0;
    SYSTEMTIME virtualLocalStart{};
    std::set<Waiter::State*> blocked;
    // Every thread's waiter, so that a switch to the virtual clock reaches those that wait.
    std::set<Waiter::State*> all;
    size_t participants = 0;

    static ClockCore& get();
    static Waiter::State& stateOf(Waiter& w) { return *w.m_state; }

    // Under mutex: wakes every blocked waiter whose deadline has passed.
    void wakeDueLocked();
    // Under mutex: when every participating thread waits, jumps to the earliest deadline.
    void jumpWhenIdleLocked();
    // Under mutex: whether every participating thread but `except` waits with nothing yet to
    // wake it; earliest (if given) gets the soonest deadline among them.
    bool othersIdleLocked(const Waiter::State* except, uint64_t* earliest = nullptr);
    static void wakeLocked(Waiter::State& s);
    void setParticipantLocked(Waiter::State& s, bool on);
};

uint64_t RealNowMs();

} // namespace win::detail
