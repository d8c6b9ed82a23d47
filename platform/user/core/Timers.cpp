/*
 * Keeps a thread's timers in a plain list and turns a due one into a message only when retrieve
 * finds nothing else to return. The list has no lock, so the public functions first check that the
 * window belongs to the calling thread and then use that thread's own queue. nextTimerDue bounds
 * the sleep in waitForInput, and takeTimer picks the timer and reschedules it. Ordinary and system
 * timers share the list and are told apart by a flag.
 */
#include "platform/user/core/ThreadQueue.h"

#include "platform/base/Clock.h"
#include "platform/user/core/Window.h"

#include <algorithm>

namespace win::detail {
namespace {

// Ids of thread timers (hwnd null) are handed out process-wide.
std::atomic<UINT_PTR> g_nextThreadTimerId{1};

} // namespace

UINT ThreadQueue::Timer::message() const
{
    return system ? WM_SYSTIMER : WM_TIMER;
}

UINT_PTR ThreadQueue::setTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc, bool system)
{
    // An elapse of 0 becomes 10 ms.
    UINT period = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    uint64_t due = clock::NowMs() + period;
    if (hwnd || id) {
        for (Timer& t : m_timers) {
            // Setting a timer again restarts its period in place and keeps its order; the same id
            // with the other system flag is a separate timer.
            if (t.hwnd == hwnd && t.id == id && t.system == system) {
                t.period = period;
                t.proc = proc;
                t.due = due;
                return id ? id : 1;
            }
        }
    }
    if (!hwnd) {
        // A thread timer that matches no existing one gets a fresh id.
        do {
            // Skips 0, which stands for no id, and ids this thread already uses, since a caller's
            // number can match an old timer and the counter can wrap.
            id = g_nextThreadTimerId.fetch_add(1);
        } while (id == 0 || std::any_of(m_timers.begin(), m_timers.end(),
                                        [id](const Timer& t) { return !t.hwnd && t.id == id; }));
    }
    m_timers.push_back(Timer{hwnd, id, period, proc, due, m_timerOrder++, system});
    // Zero would read as failure, so a window timer with id 0 answers 1; it is still stored, and
    // killed, under 0.
    return id ? id : 1;
}

bool ThreadQueue::killTimer(HWND hwnd, UINT_PTR id, bool system)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.system == system;
    });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void ThreadQueue::killWindowTimers(HWND hwnd)
{
    std::erase_if(m_timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

// Matches only while the timer is still set with the same procedure; once it is killed or given
// another one, an old message fails.
bool ThreadQueue::isTimerProc(const MSG& msg) const
{
    auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.hwnd == msg.hwnd && t.id == msg.wParam && t.proc == proc && t.message() == msg.message;
    });
}

bool ThreadQueue::anyTimerDue() const
{
    if (m_timers.empty())
        return false;
    uint64_t now = clock::NowMs();
    return std::any_of(m_timers.begin(), m_timers.end(), [now](const Timer& t) { return t.due <= now; });
}

// Takes the earliest due timer, and the lower order on a tie. With a period of 100, a timer due at
// 1000 but taken at 1350 is next due at 1450. Without remove, due stays and the timer is reported
// again.
bool ThreadQueue::takeTimer(const MessageFilter& filter, bool remove, MSG* out)
{
    if (!filter.matchesMessage(WM_TIMER) && !filter.matchesMessage(WM_SYSTIMER))
        return false;
    uint64_t now = clock::NowMs();
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        if (t.due > now || !filter.matchesWindow(t.hwnd) || !filter.matchesMessage(t.message()))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    if (!best)
        return false;
    *out = MSG{};
    out->hwnd = best->hwnd;
    out->message = best->message();
    out->wParam = best->id;
    out->lParam = reinterpret_cast<LPARAM>(best->proc);
    out->time = static_cast<DWORD>(now);
    // However late, a timer fires once and counts its next period from now.
    if (remove)
        best->due = now + best->period;
    return true;
}

// Timers the filter excludes must not count: once overdue, one would end every wait at once though
// takeTimer passes it over.
uint64_t ThreadQueue::nextTimerDue(const MessageFilter* filter) const
{
    uint64_t next = kNoDeadline;
    for (const Timer& t : m_timers)
        if (!filter || (filter->matchesWindow(t.hwnd) && filter->matchesMessage(t.message())))
            next = std::min(next, t.due);
    return next;
}

} // namespace win::detail

namespace win {

using detail::ThreadQueue;
using detail::Window;

namespace {

// Window timers belong to the window's thread.
bool CallerOwns(HWND hwnd)
{
    if (!hwnd)
        return true;
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (!w->ownedByCaller()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

UINT_PTR SetAnyTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc, bool system)
{
    if (!CallerOwns(hwnd))
        return 0;
    ThreadQueue* q = ThreadQueue::current();
    if (!q) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return 0;
    }
    return q->setTimer(hwnd, idEvent, elapseMs, proc, system);
}

BOOL KillAnyTimer(HWND hwnd, UINT_PTR idEvent, bool system)
{
    if (!CallerOwns(hwnd))
        return FALSE;
    // Does not create a queue, since a thread without one has no timer to kill.
    ThreadQueue* q = ThreadQueue::currentIfAny();
    if (!q || !q->killTimer(hwnd, idEvent, system)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

} // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc)
{
    return SetAnyTimer(hwnd, idEvent, elapseMs, proc, false);
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent)
{
    return KillAnyTimer(hwnd, idEvent, false);
}

UINT_PTR detail::SetSystemTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc)
{
    return SetAnyTimer(hwnd, idEvent, elapseMs, proc, true);
}

BOOL detail::KillSystemTimer(HWND hwnd, UINT_PTR idEvent)
{
    return KillAnyTimer(hwnd, idEvent, true);
}

} // namespace win
