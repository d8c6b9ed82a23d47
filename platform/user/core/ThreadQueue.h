#pragma once
// The message queue of one thread: posted messages (FIFO), sent messages from other threads,
// the quit flag, timers, watched descriptors and the idle hook. Any thread may post or send to
// it; everything else is touched only by its own thread. The thread blocks only in its
// Waiter; posts and sends wake it.

#include "platform/base/Waiter.h"
#include "platform/user/core/WinUser.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace win::detail {

struct Window;

// A message sent from another thread (or a notification when nobody waits for it).
struct SentMessage
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::shared_ptr<Waiter> senderWaiter; // null for SendNotifyMessage
    // What lParam points into when the sender made a copy for the message: it lives as long as
    // the message, which stays queued after the sender's time-out passed.
    std::shared_ptr<const void> payload;
    std::atomic<bool> claimed{false};
    std::atomic<bool> done{false};
    LRESULT result = 0;  // valid once done
    bool failed = false; // the target went away before handling it

    // The first call sets the result and wakes the sender; later calls do nothing.
    bool complete(LRESULT r, bool failure = false);
};

struct MessageFilter
{
    HWND hwnd = nullptr; // null: any; (HWND)-1: thread messages only
    UINT min = 0;
    UINT max = 0;

    bool matchesWindow(HWND target) const
    {
        if (!hwnd)
            return true;
        if (hwnd == reinterpret_cast<HWND>(intptr_t(-1)))
            return target == nullptr;
        return target == hwnd;
    }
    bool matchesMessage(UINT message) const
    {
        return (min == 0 && max == 0) || (message >= min && message <= max);
    }
    bool matches(const MSG& msg) const { return matchesWindow(msg.hwnd) && matchesMessage(msg.message); }
};

class ThreadQueue
{
public:
    enum class Retrieved
    {
        Message,
        Quit,
        Nothing,
    };

    ThreadQueue();
    ~ThreadQueue();
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    // The calling thread's queue, made on first use; null while the thread is ending.
    static ThreadQueue* current();
    static std::shared_ptr<ThreadQueue> currentShared();
    // The calling thread's queue if it has one.
    static ThreadQueue* currentIfAny();
    static std::shared_ptr<ThreadQueue> find(DWORD threadId);

    DWORD threadId() const { return m_threadId; }

    // --- any thread ---
    // False when the queue's thread ended, or target (when given) was retired meanwhile.
    bool post(const MSG& msg, const Window* target);
    bool pushSend(const std::shared_ptr<SentMessage>& sent);
    // Marks the window dead and drops its queued posts; false when it was dead already.
    bool retireWindow(Window& window);
    // Something for the message source may be there: counts as an arrival and wakes the owner.
    void wake();
    static void setMessageSource(MessageSource source);

    // --- owning thread only ---
    void postQuit(int exitCode);
    // One pass of the retrieval order; sent messages are handled inside.
    Retrieved retrieve(const MessageFilter& filter, bool remove, MSG* out);
    // Handles every sent message waiting; true when there was one.
    bool handleIncomingSends();
    // Blocks until something new arrives, a timer matching the filter is due or a watched
    // descriptor is ready. Returns at once when something came since the last retrieve.
    void waitForInput(const MessageFilter* filter);
    // WaitMessage: true once something not yet looked at is there.
    void waitMessage();
    // Waits for the reply to a message this thread sent, handling sends to itself meanwhile
    // (unless block). False on time-out.
    bool waitForReply(const SentMessage& sent, uint64_t deadline, bool block);
    SentMessage* currentIncoming() const { return m_currentIncoming; }

    // A message was taken: the idle hook may run again from count 0.
    void noteMessageTaken();
    void setIdleHook(std::function<bool(LONG)> hook);
    // Runs the idle hook once if it wants to run; true when it ran.
    bool runIdleHook();

    // Timers (Timers.cpp).
    // system: the timer arrives as WM_SYSTIMER instead of WM_TIMER.
    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc, bool system = false);
    bool killTimer(HWND hwnd, UINT_PTR id, bool system = false);
    void killWindowTimers(HWND hwnd);
    bool isTimerProc(const MSG& msg) const;

    // Descriptor watches (FdWatch.cpp).
    bool watchFd(int fd, short events, std::function<void(short)> onReady);
    bool unwatchFd(int fd);

private:
    // Under the lock, add queues the arrival (false: it refuses it, and nothing changes); the
    // sleeping owner is woken after.
    template <typename Add> bool arrive(Add add);

    struct Timer
    {
        HWND hwnd;
        UINT_PTR id;
        UINT period;
        TIMERPROC proc;
        uint64_t due;
        uint64_t order;
        bool system;
        UINT message() const;
    };

    struct FdWatch
    {
        int fd;
        short events;
        std::function<void(short)> onReady;
        bool removed = false;
    };

    void receive(const std::shared_ptr<SentMessage>& sent);
    void threadEnded();
    bool anyTimerDue() const;
    bool takeTimer(const MessageFilter& filter, bool remove, MSG* out);
    uint64_t nextTimerDue(const MessageFilter* filter) const;
    void pollWatches();
    bool isRunning(int fd) const;
    std::vector<pollfd> watchedFds() const;

    friend struct QueueHolder;

    DWORD m_threadId;
    std::shared_ptr<Waiter> m_waiter;

    std::mutex m_mutex; // guards the fields up to m_sleeping
    bool m_alive = true;
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<SentMessage>> m_sends;
    bool m_quitPending = false;
    int m_quitCode = 0;
    uint64_t m_seq = 0;      // counts arrivals
    uint64_t m_seenSeq = 0;  // m_seq when the owner last looked
    bool m_sleeping = false; // the owner waits (or is about to); arrivals must wake it

    // Owning thread only; kept off the cache line that other threads write when they post.
    alignas(64) SentMessage* m_currentIncoming = nullptr;
    std::vector<Timer> m_timers;
    uint64_t m_timerOrder = 0;
    std::vector<std::shared_ptr<FdWatch>> m_watches;
    std::vector<int> m_runningFds; // descriptors whose callback runs further up the stack
    std::function<bool(LONG)> m_idleHook;
    LONG m_idleCount = 0;
    bool m_idleWanted = true;
    bool m_inIdleHook = false;
};

} // namespace win::detail
