/*
 * Drives sockets, timers and a wake-up from one epoll set. A round takes its longest sleep from
 * timeoutMs(), lets wait() queue ready watch ids in m_found, then has dispatch() look each id up
 * again and call its handler before the due timers run. Epoll events carry watch ids, not
 * descriptors, so an event queued for a removed watch finds nothing. Each timer has an entry in
 * two maps, one ordered by deadline and one keyed by id, which must change together.
 */
#include "server/loop/EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

namespace zxserver {

namespace {

// The epoll tag of the wake-up; watches are numbered from 1.
constexpr uint64_t kWakeTag = 0;
constexpr int kEventsPerRound = 256;

} // namespace

EventLoop::EventLoop()
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_epoll >= 0 && m_wake >= 0) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = kWakeTag;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &e) != 0) {
            ::close(m_wake);
            // With the descriptor back at -1, ready() reports the failure and the destructor does
            // not close it twice.
            m_wake = -1;
        }
    }
}

EventLoop::~EventLoop()
{
    if (m_wake >= 0)
        ::close(m_wake);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

uint64_t EventLoop::nowMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000;
}

EventLoop::WatchId EventLoop::watch(int fd, Handler handler)
{
    // An id is used up even when epoll refuses the socket, and none is handed out twice.
    const WatchId id = m_nextWatch++;
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP;
    e.data.u64 = id;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e) != 0)
        return 0;
    m_watches.emplace(id, Watch{fd, std::move(handler)});
    return id;
}

void EventLoop::watchWriting(WatchId id, bool on)
{
    auto it = m_watches.find(id);
    if (it == m_watches.end() || it->second.writing == on)
        return;
    epoll_event e{};
    // EPOLL_CTL_MOD replaces the whole mask, so the reading bits have to be given again.
    e.events = EPOLLIN | EPOLLRDHUP | (on ? EPOLLOUT : 0u);
    e.data.u64 = id;
    // The flag follows only a successful change; after a failure the same call tries again.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, it->second.fd, &e) == 0)
        it->second.writing = on;
}

void EventLoop::unwatch(WatchId id)
{
    auto it = m_watches.find(id);
    if (it == m_watches.end())
        return;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->second.fd, nullptr);
    m_watches.erase(it);
}

EventLoop::TimerId EventLoop::after(uint64_t ms, Timer timer)
{
    const TimerId id = m_nextTimer++;
    const uint64_t deadline = nowMs() + ms;
    m_timers.emplace(std::make_pair(deadline, id), std::move(timer));
    m_deadlines.emplace(id, deadline);
    return id;
}

void EventLoop::cancel(TimerId id)
{
    auto it = m_deadlines.find(id);
    if (it == m_deadlines.end())
        return;
    // The ordered map's key needs the deadline, so it is read from the id's entry before that
    // entry goes.
    m_timers.erase(std::make_pair(it->second, id));
    m_deadlines.erase(it);
}

int EventLoop::timeoutMs(int maxWaitMs) const
{
    if (m_timers.empty())
        return maxWaitMs;
    const uint64_t now = nowMs();
    const uint64_t next = m_timers.begin()->first.first;
    // The difference is unsigned and would wrap for an overdue timer. Due at 1500, it waits 300 at
    // 1200 and 0 at 1600.
    const uint64_t wait = next > now ? next - now : 0;
    const int timerMs = wait > uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(wait);
    return maxWaitMs < 0 ? timerMs : std::min(maxWaitMs, timerMs);
}

bool EventLoop::wait(int waitMs)
{
    epoll_event events[kEventsPerRound];
    // On failure, such as an interrupting signal, n is -1 and the loop below does not run.
    const int n = ::epoll_wait(m_epoll, events, kEventsPerRound, waitMs);
    bool woken = false;
    for (int i = 0; i < n; ++i) {
        if (events[i].data.u64 == kWakeTag) {
            uint64_t drained;
            // Reading resets the eventfd's counter; left unread, it would end every later wait at
            // once.
            while (::read(m_wake, &drained, sizeof drained) > 0) {
            }
            woken = true;
            continue;
        }
        m_found.push_back({events[i].data.u64, events[i].events});
    }
    return woken;
}

void EventLoop::dispatch()
{
    std::vector<Found> found;
    found.swap(m_found);
    for (const Found& f : found) {
        auto it = m_watches.find(f.id);
        if (it == m_watches.end())
            continue; // unwatched earlier in this round
        // A copy: the handler may unwatch itself.
        Handler handler = it->second.handler;
        handler(f.events);
    }
    runTimers();
}

void EventLoop::runTimers()
{
    // Only timers set before this point: one that sets itself again at 0 ms waits a round.
    const uint64_t now = nowMs();
    // Ids only grow, so a timer set by a callback below has an id of at least this value.
    const TimerId newest = m_nextTimer;
    for (auto it = m_timers.begin(); it != m_timers.end() && it->first.first <= now;) {
        if (it->first.second >= newest) {
            ++it;
            continue;
        }
        // The timer leaves both maps before it runs, so cancelling its own id from inside finds
        // nothing.
        Timer timer = std::move(it->second);
        m_deadlines.erase(it->first.second);
        m_timers.erase(it);
        timer();
        // The callback may have erased any entry, so the walk starts over instead of trusting an
        // old iterator.
        it = m_timers.begin();
    }
}

void EventLoop::wake()
{
    uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
}

} // namespace zxserver
