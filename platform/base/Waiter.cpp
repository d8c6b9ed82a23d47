#include "platform/base/Waiter.h"

#include "platform/base/ClockCore.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace win::detail {

Waiter::Waiter() : m_state(std::make_unique<State>())
{
    m_state->eventFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_state->eventFd < 0)
        std::abort(); // without it no thread could ever be woken
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    core.all.insert(m_state.get());
}

Waiter::~Waiter()
{
    ClockCore& core = ClockCore::get();
    {
        std::lock_guard lock(core.mutex);
        core.setParticipantLocked(*m_state, false);
        core.blocked.erase(m_state.get());
        core.all.erase(m_state.get());
        core.jumpWhenIdleLocked();
    }
    close(m_state->eventFd);
}

namespace {

// Set when the thread's own waiter went with the thread's other locals. A plain flag: it can
// still be read after them.
thread_local bool t_waiterGone = false;

struct WaiterSlot
{
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
    ~WaiterSlot() { t_waiterGone = true; }
};

} // namespace

std::shared_ptr<Waiter> Waiter::currentShared()
{
    // At exit the main thread's locals end before the static objects, whose destructors may still
    // wait (a sound device still open): such a wait gets a waiter of its own.
    if (t_waiterGone)
        return std::make_shared<Waiter>();
    thread_local WaiterSlot t_slot;
    return t_slot.waiter;
}

Waiter& Waiter::current()
{
    thread_local Waiter* t_waiter = currentShared().get();
    return *t_waiter;
}

void Waiter::wake()
{
    ClockCore& core = ClockCore::get();
    if (core.isVirtual.load(std::memory_order_acquire)) {
        std::lock_guard lock(core.mutex);
        ClockCore::wakeLocked(*m_state);
        return;
    }
    // One write is enough until the waiter has taken it; later wakes find it pending.
    if (!m_state->wakePending.exchange(true)) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(m_state->eventFd, &one, sizeof one);
    }
}

namespace {

void drain(int fd)
{
    uint64_t value;
    while (read(fd, &value, sizeof value) > 0) {
    }
}

int pollTimeout(uint64_t deadline)
{
    if (deadline == kNoDeadline)
        return -1;
    uint64_t now = RealNowMs();
    if (deadline <= now)
        return 0;
    uint64_t left = deadline - now;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

} // namespace

WaitResult Waiter::wait(uint64_t deadline, std::span<pollfd> fds)
{
    State& s = *m_state;
    ClockCore& core = ClockCore::get();
    std::vector<pollfd> set;
    set.reserve(fds.size() + 1);
    set.push_back({s.eventFd, POLLIN, 0});
    for (const pollfd& p : fds)
        set.push_back({p.fd, p.events, 0});

    // Marked before the clock's kind is read: a switch to the virtual clock either is seen here
    // or wakes this wait (clock::UseVirtual), so no thread sleeps on the real clock unseen by
    // the idle jump.
    s.realWait.store(true);
    bool isVirtual = core.isVirtual.load();
    if (isVirtual) {
        s.realWait.store(false);
        std::lock_guard lock(core.mutex);
        if (deadline <= core.virtualNow.load())
            return WaitResult::TimedOut;
        s.blocked = true;
        s.deadline = deadline;
        s.fds = fds;
        core.blocked.insert(&s);
        core.setParticipantLocked(s, true);
        core.jumpWhenIdleLocked();
    }

    int rc;
    do {
        rc = poll(set.data(), set.size(), isVirtual ? -1 : pollTimeout(deadline));
    } while (rc < 0 && errno == EINTR && !isVirtual);
    s.realWait.store(false);

    if (isVirtual) {
        std::lock_guard lock(core.mutex);
        if (s.blocked) {
            s.blocked = false;
            core.blocked.erase(&s);
        }
        s.fds = {};
    }
    // Drained before the flag is cleared: a wake that came between the two would otherwise be
    // drained with the flag left set, and every later wake would skip its write and be lost. One
    // that comes after the drain finds the flag still set and writes nothing, which is harmless:
    // the caller looks at what it waits for again after this returns.
    drain(s.eventFd);
    s.wakePending.store(false);

    bool ready = false;
    for (size_t i = 1; i < set.size(); ++i) {
        fds[i - 1].revents = set[i].revents;
        ready = ready || set[i].revents != 0;
    }
    if (ready)
        return WaitResult::Ready;
    if (deadline != kNoDeadline && clock::NowMs() >= deadline)
        return WaitResult::TimedOut;
    return WaitResult::Woken;
}

} // namespace win::detail
