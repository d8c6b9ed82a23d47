/*
 * Implements threads, events and waits on objects that live in one process-wide handle table. A
 * call turns its handle into a shared_ptr of the wanted type, then reads or changes state under
 * that object's own mutex. A wait checks its objects with their mutexes held, queues the calling
 * thread's waiter on each, sleeps, and checks again after a wake. Ids of running threads are kept
 * apart in a set under g_liveMutex. A new thread holds a reference to its own object until its
 * thread-local objects are gone, and only then does its handle become signalled.
 */
#include "platform/base/Kernel.h"

#include "platform/base/Clock.h"
#include "platform/base/KernelObject.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

namespace win {

namespace detail {

void KernelObject::removeWaiterLocked(const Waiter* w)
{
    std::erase_if(m_waiters, [w](const std::shared_ptr<Waiter>& p) { return p.get() == w; });
}

// Wakes without dequeuing: each waiter takes itself off the lists in WaitForMultipleObjects and
// tests the state again, so a wake is only a hint.
void KernelObject::wakeWaitersLocked()
{
    for (const auto& w : m_waiters)
        w->wake();
}

HandleTable<KernelObject>& KernelHandles()
{
    // Never deleted, so detached threads can still use the table while static objects are
    // destroyed at process exit.
    static auto* table = new HandleTable<KernelObject>;
    return *table;
}

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object)
{
    uintptr_t h = KernelHandles().add(std::move(object));
    if (!h)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return reinterpret_cast<HANDLE>(h);
}

} // namespace detail

using detail::KernelObject;

namespace {

// ---- events

class EventObject : public KernelObject
{
public:
    EventObject(bool manual, bool initial) : m_manual(manual), m_signaled(initial) {}
    bool signaledLocked() const override { return m_signaled; }
    void consumeLocked() override
    {
        // An auto-reset event lets one wait through per set; a manual one stays signalled until
        // reset().
        if (!m_manual)
            m_signaled = false;
    }
    void set()
    {
        std::lock_guard lock(mutex());
        m_signaled = true;
        // Wakes every waiter even for an auto-reset event: the first to lock the mutex consumes
        // the signal and the others go back to sleep.
        wakeWaitersLocked();
    }
    void reset()
    {
        std::lock_guard lock(mutex());
        m_signaled = false;
    }

private:
    bool m_manual;
    bool m_signaled;
};

// ---- threads

std::mutex g_liveMutex;
std::unordered_set<DWORD>& liveThreads()
{
    static auto* set = new std::unordered_set<DWORD>;
    return *set;
}
// Starts at 1 because a t_threadId of 0 means that no id has been given yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Carries the exit code from ExitThread up to run(). It has no base class, so a handler for
// std::exception in the thread's body does not stop it.
struct ExitThreadSignal
{
    DWORD code;
};

class ThreadObject : public KernelObject
{
public:
    explicit ThreadObject(std::function<DWORD()> body, DWORD suspendCount)
        : m_body(std::move(body)), m_suspendCount(suspendCount)
    {
    }

    bool signaledLocked() const override { return m_ended; }

    DWORD resume()
    {
        std::lock_guard lock(mutex());
        DWORD previous = m_suspendCount;
        // Only the step from 1 to 0 wakes the thread. A null m_threadWaiter means the thread has
        // not yet reached waitWhileSuspended(), where it will see the 0 itself.
        if (m_suspendCount > 0 && --m_suspendCount == 0 && m_threadWaiter)
            m_threadWaiter->wake();
        return previous;
    }

    bool exitCode(DWORD* code)
    {
        // Tests m_ended, since m_exitCode is stored earlier, while the thread's thread-local
        // objects are still being destroyed.
        std::lock_guard lock(mutex());
        *code = m_ended ? m_exitCode : STILL_ACTIVE;
        return true;
    }

    DWORD id() const { return m_id; }

    // Needs m_self to be set already, because the detached thread holds only a raw pointer. The id
    // is registered before the thread exists, so IsThreadAlive is true as soon as CreateThread
    // returns, even for a suspended thread.
    void start()
    {
        m_id = g_nextThreadId.fetch_add(1);
        {
            std::lock_guard lock(g_liveMutex);
            liveThreads().insert(m_id);
        }
        clock::ReserveIdleJumpPlace();
        std::thread([this] { run(); }).detach();
    }

private:
    // Destroyed last among the thread's thread-local objects (it is made first), so the handle
    // is signalled only after everything the thread owned, such as its message queue, is freed.
    struct EndMark
    {
        ThreadObject* thread = nullptr;
        ~EndMark()
        {
            if (thread)
                thread->finish();
        }
    };

    void run()
    {
        thread_local EndMark t_end;
        t_end.thread = this;
        t_threadId = m_id;
        clock::JoinIdleJump(true);
        waitWhileSuspended();
        DWORD code;
        // Any other exception that leaves the body ends the process through std::terminate.
        try {
            code = m_body();
        } catch (const ExitThreadSignal& exit) {
            code = exit.code;
        }
        // Frees what the body captured on this thread, before the handle can be signalled.
        m_body = nullptr;
        std::lock_guard lock(mutex());
        m_exitCode = code;
    }

    void waitWhileSuspended()
    {
        auto waiter = detail::Waiter::currentShared();
        for (;;) {
            {
                std::lock_guard lock(mutex());
                // Published under the same lock as the count check, so a resume() either is seen
                // here or finds the waiter to wake.
                m_threadWaiter = waiter;
                if (m_suspendCount == 0)
                    return;
            }
            waiter->wait(detail::kNoDeadline);
        }
    }

    void finish()
    {
        {
            std::lock_guard lock(g_liveMutex);
            liveThreads().erase(m_id);
        }
        clock::LeaveIdleJump();
        // Declared before the lock so that it is released after it: this may be the last
        // reference, and the mutex must outlive its unlock.
        std::shared_ptr<KernelObject> hold = std::move(m_self);
        std::lock_guard lock(mutex());
        m_ended = true;
        m_threadWaiter.reset();
        wakeWaitersLocked();
    }

public:
    std::shared_ptr<KernelObject> m_self; // the running thread keeps its object alive

private:
    std::function<DWORD()> m_body;
    DWORD m_suspendCount;
    DWORD m_id = 0;
    DWORD m_exitCode = STILL_ACTIVE;
    bool m_ended = false;
    std::shared_ptr<detail::Waiter> m_threadWaiter;
};

} // namespace

// ---- threads

HANDLE CreateThread(std::function<DWORD()> body, DWORD flags, DWORD* threadId)
{
    auto thread = std::make_shared<ThreadObject>(std::move(body), (flags & CREATE_SUSPENDED) ? 1 : 0);
    HANDLE h = detail::AddKernelObject(thread);
    if (!h)
        return nullptr;
    // Set only once the table has accepted the object; the self-reference is a cycle that finish()
    // alone breaks.
    thread->m_self = thread;
    thread->start();
    if (threadId)
        *threadId = thread->id();
    return h;
}

HANDLE CreateThread(LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateThread([start, parameter] { return start(parameter); }, flags, threadId);
}

DWORD ResumeThread(HANDLE h)
{
    // A handle to another kind of object, such as an event, fails the cast and is reported like a
    // stale one.
    auto thread = detail::FindKernelObject<ThreadObject>(h);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    return thread->resume();
}

BOOL GetExitCodeThread(HANDLE h, DWORD* exitCode)
{
    auto thread = detail::FindKernelObject<ThreadObject>(h);
    if (!thread || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return thread->exitCode(exitCode) ? TRUE : FALSE;
}

void ExitThread(DWORD exitCode)
{
    // Caught in run(), so it must be called on a thread made by CreateThread; destructors on the
    // stack run on the way.
    throw ExitThreadSignal{exitCode};
}

DWORD GetCurrentThreadId()
{
    if (t_threadId == 0) {
        t_threadId = g_nextThreadId.fetch_add(1);
        // Threads not made by CreateThread (the main thread, std::thread) live until process end
        // as far as this registry knows; a thread-local guard removes them when they end.
        struct Guard
        {
            ~Guard()
            {
                std::lock_guard lock(g_liveMutex);
                liveThreads().erase(t_threadId);
            }
        };
        thread_local Guard t_guard;
        (void)t_guard;
        std::lock_guard lock(g_liveMutex);
        liveThreads().insert(t_threadId);
    }
    return t_threadId;
}

DWORD GetThreadId(HANDLE h)
{
    auto thread = detail::FindKernelObject<ThreadObject>(h);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return thread->id();
}

bool IsThreadAlive(DWORD threadId)
{
    // finish() erases the id before it signals, so this is already false once a wait on the
    // thread's handle succeeds.
    std::lock_guard lock(g_liveMutex);
    return liveThreads().count(threadId) != 0;
}

// ---- events

HANDLE CreateEvent(BOOL manualReset, BOOL initialState)
{
    return detail::AddKernelObject(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE h)
{
    auto event = detail::FindKernelObject<EventObject>(h);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE h)
{
    auto event = detail::FindKernelObject<EventObject>(h);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->reset();
    return TRUE;
}

// ---- waits

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // These references keep the objects alive through the wait even if another thread closes the
    // handles.
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto o = detail::KernelHandles().find(reinterpret_cast<uintptr_t>(handles[i]));
        if (!o) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(o));
    }
    // Locks are always taken in address order, so two multi-waits never deadlock.
    std::vector<KernelObject*> order;
    for (auto& o : objects)
        order.push_back(o.get());
    std::sort(order.begin(), order.end());
    // A handle given twice must be locked once, as a std::mutex cannot be locked again by its
    // holder. The result index still comes from objects, which keeps the caller's order.
    order.erase(std::unique(order.begin(), order.end()), order.end());

    uint64_t deadline = ms == INFINITE ? detail::kNoDeadline : clock::NowMs() + ms;
    auto waiter = detail::Waiter::currentShared();
    for (;;) {
        for (KernelObject* o : order)
            o->mutex().lock();
        DWORD result = WAIT_TIMEOUT;
        if (waitAll) {
            // With all the locks held this is one snapshot, and nothing is consumed unless every
            // object is signalled.
            bool all = std::all_of(order.begin(), order.end(), [](KernelObject* o) { return o->signaledLocked(); });
            if (all) {
                for (KernelObject* o : order)
                    o->consumeLocked();
                result = WAIT_OBJECT_0;
            }
        } else {
            // The lowest index wins and only that object is consumed: with 1 and 2 signalled the
            // result is WAIT_OBJECT_0 + 1, and 2 stays signalled.
            for (DWORD i = 0; i < count; ++i) {
                if (objects[i]->signaledLocked()) {
                    objects[i]->consumeLocked();
                    result = WAIT_OBJECT_0 + i;
                    break;
                }
            }
        }
        // Tested after the state, so ms 0 still makes one full check and a signalled object wins
        // over a passed deadline.
        bool expired = result == WAIT_TIMEOUT && clock::NowMs() >= deadline;
        // Queued before the locks are dropped, so a signal set right after the check finds this
        // waiter.
        if (result == WAIT_TIMEOUT && !expired)
            for (KernelObject* o : order)
                o->addWaiterLocked(waiter);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            (*it)->mutex().unlock();
        if (result != WAIT_TIMEOUT || expired)
            return result;

        waiter->wait(deadline);

        // Dequeued everywhere before the next pass, which would otherwise queue the waiter a
        // second time.
        for (KernelObject* o : order) {
            std::lock_guard lock(o->mutex());
            o->removeWaiterLocked(waiter.get());
        }
    }
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms)
{
    return WaitForMultipleObjects(1, &h, FALSE, ms);
}

BOOL CloseHandle(HANDLE h)
{
    // Drops only the table's reference: a running thread goes on, and waits already under way
    // still finish.
    if (!detail::KernelHandles().remove(reinterpret_cast<uintptr_t>(h))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // namespace win
