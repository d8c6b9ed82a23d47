#pragma once
// The server's one event loop: sockets on an epoll set (level-triggered; writing is watched only
// while a socket has bytes waiting), timers on a monotonic clock, and a wake-up that any thread
// may ring. A round waits until a socket is ready, the next timer is due or the loop is woken,
// and never longer: nothing polls on a fixed period.
//
// Handlers run on the loop's thread inside dispatch(). A handler may watch and unwatch sockets
// and set and cancel timers, its own included; a socket unwatched during a round hears nothing
// more of that round, even when its descriptor is reused at once.

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace zxserver {

class EventLoop
{
public:
    // Readiness bits as epoll gives them (EPOLLIN, EPOLLOUT, EPOLLHUP, EPOLLERR, EPOLLRDHUP).
    using Handler = std::function<void(uint32_t events)>;
    using Timer = std::function<void()>;
    using WatchId = uint64_t;
    using TimerId = uint64_t;

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // False when the epoll set or the wake-up could not be made.
    bool ready() const { return m_epoll >= 0 && m_wake >= 0; }

    // Watches the socket for reading (and hang-ups); 0 when epoll refuses it. The socket stays
    // the caller's: unwatch it before closing it.
    WatchId watch(int fd, Handler handler);
    void watchWriting(WatchId id, bool on);
    void unwatch(WatchId id);
    size_t watched() const { return m_watches.size(); }

    // A timer that fires once, ms from now.
    TimerId after(uint64_t ms, Timer timer);
    void cancel(TimerId id);
    size_t timers() const { return m_timers.size(); }

    // How long the next round may wait: until the next timer is due, and at most maxWaitMs
    // when that is not negative (-1: no bound).
    int timeoutMs(int maxWaitMs = -1) const;
    // Waits at most waitMs (-1: until something happens) and keeps what it found for
    // dispatch(); true when a wake-up was among it. It touches no watch and no timer, so another
    // thread that owns the loop's state between rounds may change them meanwhile.
    bool wait(int waitMs);
    // Runs the handlers of what wait() found, then every timer now due.
    void dispatch();
    void runOnce(int maxWaitMs = -1)
    {
        wait(timeoutMs(maxWaitMs));
        dispatch();
    }
    // Ends a wait() on the loop's thread; safe from any thread and from a signal handler.
    void wake();

    // The loop's clock in milliseconds (monotonic).
    static uint64_t nowMs();

private:
    struct Watch
    {
        int fd;
        Handler handler;
        bool writing = false;
    };

    void runTimers();

    int m_epoll = -1;
    int m_wake = -1;
    WatchId m_nextWatch = 1;
    std::unordered_map<WatchId, Watch> m_watches;
    // Timers by deadline, then by id (so those of one deadline fire in the order they were set).
    std::map<std::pair<uint64_t, TimerId>, Timer> m_timers;
    std::unordered_map<TimerId, uint64_t> m_deadlines;
    TimerId m_nextTimer = 1;
    struct Found
    {
        WatchId id;
        uint32_t events;
    };
    std::vector<Found> m_found;
};

} // namespace zxserver
