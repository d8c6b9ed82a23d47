/*
 * Passes messages to a thread: any thread appends posts and sends under the queue's mutex, and the
 * owner takes them out in retrieve or sleeps in its Waiter until something is new. Accepted
 * arrivals raise m_seq, the owner copies it to m_seenSeq when it looks, and a difference between
 * the two keeps it from sleeping. Window procedures, hooks and callbacks run with the mutex
 * released, since they may come back to the queue. When the thread ends, its holder takes the
 * queue down and answers the sends still waiting.
 */
#include "platform/user/core/ThreadQueue.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/Window.h"

#include <algorithm>
#include <unordered_map>

namespace win::detail {
namespace {

// An entry shares ownership, so a queue returned by find may outlive its thread; it then refuses
// arrivals because m_alive is false.
struct QueueRegistry
{
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
};

// Never destroyed: threads may end after static destruction has begun.
QueueRegistry& queues()
{
    static QueueRegistry* r = new QueueRegistry;
    return *r;
}

// Set first in threadEnded, so that code running during the teardown gets no queue instead of
// making a second one.
thread_local bool t_ending = false;

std::atomic<MessageSource> g_messageSource{nullptr};

} // namespace

// Owns the thread's queue; its destructor runs when the thread ends.
struct QueueHolder
{
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder()
    {
        if (queue)
            queue->threadEnded();
    }
};

namespace {
thread_local QueueHolder t_holder;
}

// claimed picks one winner among competing calls. done is stored last with release order, so a
// sender that loads it with acquire also sees result and failed.
bool SentMessage::complete(LRESULT r, bool failure)
{
    if (claimed.exchange(true))
        return false;
    result = r;
    failed = failure;
    done.store(true, std::memory_order_release);
    if (senderWaiter)
        senderWaiter->wake();
    return true;
}

// Must run on the owning thread, because it takes the caller's id and Waiter.
ThreadQueue::ThreadQueue() : m_threadId(GetCurrentThreadId()), m_waiter(Waiter::currentShared()) {}

ThreadQueue::~ThreadQueue() = default;

ThreadQueue* ThreadQueue::current()
{
    if (ThreadQueue* q = t_holder.queue.get())
        return t_ending ? nullptr : q;
    return currentShared().get();
}

std::shared_ptr<ThreadQueue> ThreadQueue::currentShared()
{
    if (t_ending)
        return nullptr;
    if (!t_holder.queue) {
        auto q = std::make_shared<ThreadQueue>();
        QueueRegistry& r = queues();
        std::lock_guard lock(r.mutex);
        r.byThread[q->m_threadId] = q;
        t_holder.queue = q;
    }
    return t_holder.queue;
}

ThreadQueue* ThreadQueue::currentIfAny()
{
    return t_ending ? nullptr : t_holder.queue.get();
}

std::shared_ptr<ThreadQueue> ThreadQueue::find(DWORD threadId)
{
    QueueRegistry& r = queues();
    std::lock_guard lock(r.mutex);
    auto it = r.byThread.find(threadId);
    return it == r.byThread.end() ? nullptr : it->second;
}

// The first arrival during a sleep clears m_sleeping, so of three quick posts to a sleeping owner
// one calls wake and the others just raise m_seq. The wake follows the unlock, so the owner does
// not wake into a mutex still held here.
template <typename Add> bool ThreadQueue::arrive(Add add)
{
    bool wake;
    {
        std::lock_guard lock(m_mutex);
        if (!add())
            return false;
        ++m_seq;
        wake = m_sleeping;
        m_sleeping = false;
    }
    if (wake)
        m_waiter->wake();
    return true;
}

bool ThreadQueue::post(const MSG& msg, const Window* target)
{
    return arrive([&] {
        // retireWindow sets dead under this same mutex, so a post either lands before its purge
        // and is erased, or is refused here.
        if (!m_alive || (target && target->dead.load()))
            return false;
        m_posted.push_back(msg);
        return true;
    });
}

bool ThreadQueue::pushSend(const std::shared_ptr<SentMessage>& sent)
{
    return arrive([&] {
        if (!m_alive)
            return false;
        m_sends.push_back(sent);
        return true;
    });
}

void ThreadQueue::wake()
{
    arrive([] { return true; });
}

void ThreadQueue::setMessageSource(MessageSource source)
{
    g_messageSource.store(source, std::memory_order_release);
}

bool ThreadQueue::retireWindow(Window& window)
{
    std::lock_guard lock(m_mutex);
    if (window.dead.exchange(true))
        return false;
    HWND hwnd = window.hwnd;
    std::erase_if(m_posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    return true;
}

void ThreadQueue::postQuit(int exitCode)
{
    // The owner itself calls this, so no wake is needed; raising m_seq makes its next wait return
    // at once. A second call replaces a pending exit code.
    std::lock_guard lock(m_mutex);
    m_quitPending = true;
    m_quitCode = exitCode;
    ++m_seq;
}

// Pops one message per lock, so that a handler can use this queue itself; a send that arrives
// during a handler is still taken by this loop.
bool ThreadQueue::handleIncomingSends()
{
    bool handled = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(m_mutex);
            if (m_sends.empty())
                break;
            sent = std::move(m_sends.front());
            m_sends.pop_front();
        }
        handled = true;
        receive(sent);
    }
    return handled;
}

void ThreadQueue::receive(const std::shared_ptr<SentMessage>& sent)
{
    // Restores the outer message and answers the sender even when the handler unwinds
    // (ExitThread), so that the sender never waits for a reply that cannot come.
    struct Scope
    {
        ThreadQueue* queue;
        SentMessage* outer;
        SentMessage* sent;
        ~Scope()
        {
            queue->m_currentIncoming = outer;
            sent->complete(0, true);
        }
    } scope{this, m_currentIncoming, sent.get()};

    std::shared_ptr<Window> window = Window::find(sent->hwnd);
    if (!window || window->queue.get() != this)
        return;
    m_currentIncoming = sent.get();
    LRESULT r = window->call(sent->message, sent->wParam, sent->lParam);
    // Scope's later complete finds the message claimed and changes nothing; a reply given earlier,
    // inside the handler, wins over r in the same way.
    sent->complete(r);
}

ThreadQueue::Retrieved ThreadQueue::retrieve(const MessageFilter& filter, bool remove, MSG* out)
{
    if (!m_watches.empty()) {
        handleIncomingSends();
        pollWatches();
    }
    // Sent messages first, each handled outside the lock; then the posted ones.
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(m_mutex);
            if (!m_sends.empty()) {
                sent = std::move(m_sends.front());
                m_sends.pop_front();
            } else {
                // Noted under the same lock as the scan, so a later arrival leaves m_seq ahead:
                // with both at 7, a post makes it 8 and waitForInput returns without sleeping.
                m_seenSeq = m_seq;
                for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
                    if (filter.matches(*it)) {
                        *out = *it;
                        if (remove && it == m_posted.begin())
                            m_posted.pop_front();
                        else if (remove)
                            m_posted.erase(it);
                        return Retrieved::Message;
                    }
                }
                // Posts that do not match the filter stay queued and do not hold the quit back.
                // Without remove the flag stays set and the quit is reported again.
                if (m_quitPending) {
                    *out = MSG{};
                    out->message = WM_QUIT;
                    out->wParam = static_cast<WPARAM>(m_quitCode);
                    out->time = static_cast<DWORD>(clock::NowMs());
                    if (remove)
                        m_quitPending = false;
                    return Retrieved::Quit;
                }
                break;
            }
        }
        receive(sent);
    }
    if (MessageSource source = g_messageSource.load(std::memory_order_acquire)) {
        if (source(filter.hwnd, filter.min, filter.max, remove, out))
            return Retrieved::Message;
    }
    if (!m_timers.empty() && takeTimer(filter, remove, out))
        return Retrieved::Message;
    return Retrieved::Nothing;
}

void ThreadQueue::waitForInput(const MessageFilter* filter)
{
    uint64_t deadline = nextTimerDue(filter);
    std::vector<pollfd> fds = watchedFds();
    {
        std::lock_guard lock(m_mutex);
        // Checked under the lock that sets m_sleeping: an arrival is either seen here or finds the
        // flag set and wakes the Waiter.
        if (m_seq != m_seenSeq || !m_sends.empty())
            return;
        m_sleeping = true;
    }
    m_waiter->wait(deadline, fds);
    std::lock_guard lock(m_mutex);
    m_sleeping = false;
}

void ThreadQueue::waitMessage()
{
    for (;;) {
        // A handled send counts as input: it may have changed what the caller waits for.
        if (handleIncomingSends())
            return;
        if (!m_watches.empty())
            pollWatches();
        {
            std::lock_guard lock(m_mutex);
            if (m_seq != m_seenSeq) {
                m_seenSeq = m_seq;
                return;
            }
        }
        if (anyTimerDue())
            return;
        // Starting over after each idle call lets new input be noticed before the hook runs again.
        if (runIdleHook())
            continue;
        waitForInput(nullptr);
    }
}

bool ThreadQueue::waitForReply(const SentMessage& sent, uint64_t deadline, bool block)
{
    while (!sent.done.load(std::memory_order_acquire)) {
        // Lets two threads that send to each other both get replies; with block, incoming sends
        // stay queued.
        if (!block && handleIncomingSends())
            continue;
        {
            std::lock_guard lock(m_mutex);
            if (!block && !m_sends.empty())
                continue;
            m_sleeping = true;
        }
        WaitResult r = WaitResult::Woken;
        // The reply wakes this waiter after setting done, and wakes are never lost.
        if (!sent.done.load(std::memory_order_acquire))
            r = m_waiter->wait(deadline);
        {
            std::lock_guard lock(m_mutex);
            m_sleeping = false;
        }
        // A reply that lands just as the time runs out still counts; other wakes send the loop
        // round again.
        if (r == WaitResult::TimedOut && !sent.done.load(std::memory_order_acquire))
            return false;
    }
    return true;
}

void ThreadQueue::noteMessageTaken()
{
    m_idleCount = 0;
    m_idleWanted = true;
}

void ThreadQueue::setIdleHook(std::function<bool(LONG)> hook)
{
    m_idleHook = std::move(hook);
    m_idleCount = 0;
    m_idleWanted = true;
}

bool ThreadQueue::runIdleHook()
{
    if (!m_idleHook || !m_idleWanted || m_inIdleHook)
        return false;
    m_inIdleHook = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inIdleHook};
    std::function<bool(LONG)> hook = m_idleHook; // the hook may replace itself
    // The hook sees 0, 1, 2 and so on; after a false answer it rests until noteMessageTaken or
    // setIdleHook.
    if (!hook(m_idleCount++))
        m_idleWanted = false;
    return true;
}

void ThreadQueue::threadEnded()
{
    t_ending = true;
    {
        QueueRegistry& r = queues();
        std::lock_guard lock(r.mutex);
        r.byThread.erase(m_threadId);
    }
    // Swapped out so that senders are answered with the mutex released; m_alive is false by then,
    // so no send can follow.
    std::deque<std::shared_ptr<SentMessage>> sends;
    {
        std::lock_guard lock(m_mutex);
        m_alive = false;
        m_posted.clear();
        sends.swap(m_sends);
        m_quitPending = false;
    }
    for (auto& s : sends)
        s->complete(0, true);

    std::vector<std::shared_ptr<Window>> mine;
    Window::forEach([&](const std::shared_ptr<Window>& w) {
        if (w->queue.get() == this)
            mine.push_back(w);
    });
    for (auto& w : mine)
        RetireWindow(w);

    m_timers.clear();
    m_watches.clear();
    m_idleHook = nullptr;
}

} // namespace win::detail
