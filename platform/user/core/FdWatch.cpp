#include "platform/user/core/ThreadQueue.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace win::detail {

bool ThreadQueue::watchFd(int fd, short events, std::function<void(short)> onReady)
{
    if (fd < 0 || !onReady)
        return false;
    auto watch = std::make_shared<FdWatch>();
    watch->fd = fd;
    watch->events = events;
    watch->onReady = std::move(onReady);
    // A replaced watch stays alive while its callback may still be running.
    for (auto& w : m_watches) {
        if (w->fd == fd) {
            w->removed = true;
            w = std::move(watch);
            return true;
        }
    }
    m_watches.push_back(std::move(watch));
    return true;
}

bool ThreadQueue::unwatchFd(int fd)
{
    auto it = std::find_if(m_watches.begin(), m_watches.end(), [fd](const auto& w) { return w->fd == fd; });
    if (it == m_watches.end())
        return false;
    (*it)->removed = true;
    m_watches.erase(it);
    return true;
}

bool ThreadQueue::isRunning(int fd) const
{
    return std::find(m_runningFds.begin(), m_runningFds.end(), fd) != m_runningFds.end();
}

std::vector<pollfd> ThreadQueue::watchedFds() const
{
    std::vector<pollfd> fds;
    for (const auto& w : m_watches)
        if (!isRunning(w->fd))
            fds.push_back(pollfd{w->fd, w->events, 0});
    return fds;
}

void ThreadQueue::pollWatches()
{
    // Watches whose callback is running (further up this stack) are left out, so a nested
    // message loop inside a callback does not call it again while the descriptor stays ready.
    std::vector<std::shared_ptr<FdWatch>> watches;
    std::vector<pollfd> fds;
    for (const auto& w : m_watches) {
        if (!isRunning(w->fd)) {
            watches.push_back(w);
            fds.push_back(pollfd{w->fd, w->events, 0});
        }
    }
    if (fds.empty())
        return;
    int n = ::poll(fds.data(), fds.size(), 0); // never blocks: the wait is the Waiter's
    if (n <= 0)
        return;
    for (size_t i = 0; i < fds.size(); ++i) {
        short revents = fds[i].revents;
        FdWatch& w = *watches[i];
        if (!revents || w.removed || isRunning(w.fd))
            continue;
        m_runningFds.push_back(w.fd);
        struct Done
        {
            std::vector<int>& running;
            ~Done() { running.pop_back(); }
        } done{m_runningFds};
        w.onReady(revents);
        // A descriptor closed without being unwatched would be reported ready forever.
        if ((revents & POLLNVAL) && !w.removed)
            unwatchFd(w.fd);
    }
}

} // namespace win::detail

namespace win::detail {

bool WatchFd(int fd, short events, std::function<void(short revents)> onReady)
{
    ThreadQueue* q = ThreadQueue::current();
    return q && q->watchFd(fd, events, std::move(onReady));
}

bool UnwatchFd(int fd)
{
    ThreadQueue* q = ThreadQueue::currentIfAny();
    return q && q->unwatchFd(fd);
}

} // namespace win::detail
