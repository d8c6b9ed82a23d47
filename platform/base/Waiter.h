#pragma once
// The one place where a thread of the platform blocks. Sleeps, event waits and the message
// wait all block here, so the virtual clock can tell when every thread is idle, and any thread
// can wake a waiting one. A wake that comes before the wait is not lost.

#include <poll.h>

#include <cstdint>
#include <memory>
#include <span>

namespace win::detail {

constexpr uint64_t kNoDeadline = UINT64_MAX;

enum class WaitResult
{
    Woken, // wake() was called (or a spurious wake-up: callers re-check their condition)
    Ready, // one of the watched descriptors is ready (revents filled in)
    TimedOut, // the deadline (clock::NowMs) has passed
};

class Waiter
{
public:
    Waiter();
    ~Waiter();
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    // The calling thread's waiter.
    static Waiter& current();
    static std::shared_ptr<Waiter> currentShared();

    // Blocks until woken, a descriptor in fds is ready, or clock::NowMs() >= deadline.
    WaitResult wait(uint64_t deadline, std::span<pollfd> fds = {});

    // Wakes the thread if it waits now, or makes its next wait return at once. Any thread.
    void wake();

    struct State;

private:
    std::unique_ptr<State> m_state;
    friend struct ClockCore;
};

} // namespace win::detail
