// Posting, retrieving and dispatching messages.

#include "platform/base/Clock.h"
#include "platform/user/core/ForeignWindows.h"
#include "platform/user/core/ThreadQueue.h"
#include "platform/user/core/Window.h"

#include <atomic>
#include <ctime>

namespace win {
namespace {

using detail::MessageFilter;
using detail::ThreadQueue;
using detail::Window;

// The time stamp of a posted message. On the real clock the coarse monotonic clock (same
// origin as clock::NowMs, a few milliseconds behind at most) is read: the precise one costs
// more than the rest of a post, and message times have tick resolution on the platform too.
DWORD messageTime()
{
    if (clock::IsVirtual())
        return static_cast<DWORD>(clock::NowMs());
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<DWORD>(uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000);
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = messageTime();
    return m;
}

// A window filter must name a live window of the calling thread.
bool validFilter(HWND hwnd)
{
    if (!hwnd || hwnd == reinterpret_cast<HWND>(intptr_t(-1)))
        return true;
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w || !w->ownedByCaller()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

} // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd) {
        ThreadQueue* q = ThreadQueue::current();
        if (!q || !q->post(makeMessage(nullptr, message, wParam, lParam), nullptr)) {
            SetLastError(ERROR_INVALID_THREAD_ID);
            return FALSE;
        }
        return TRUE;
    }
    std::shared_ptr<Window> hold;
    Window* w = Window::findFast(hwnd, hold);
    if (!w) {
        if (const detail::ForeignWindowHooks* foreign = detail::ForeignHooksFor(hwnd); foreign && foreign->post)
            return foreign->post(hwnd, message, wParam, lParam);
    }
    if (!w || !w->queue->post(makeMessage(hwnd, message, wParam, lParam), w)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadQueue> q = ThreadQueue::find(threadId);
    if (!q || !q->post(makeMessage(nullptr, message, wParam, lParam), nullptr)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    if (ThreadQueue* q = ThreadQueue::current())
        q->postQuit(exitCode);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    ThreadQueue* q = ThreadQueue::current();
    if (!msg || !q) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!validFilter(hwnd))
        return -1;
    MessageFilter filter{hwnd, filterMin, filterMax};
    for (;;) {
        ThreadQueue::Retrieved r = q->retrieve(filter, true, msg);
        if (r != ThreadQueue::Retrieved::Nothing) {
            q->noteMessageTaken();
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!q->runIdleHook())
            q->waitForInput(&filter);
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    ThreadQueue* q = ThreadQueue::current();
    if (!msg || !q) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!validFilter(hwnd))
        return FALSE;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (q->retrieve(MessageFilter{hwnd, filterMin, filterMax}, remove, msg) ==
        ThreadQueue::Retrieved::Nothing)
        return FALSE;
    if (remove)
        q->noteMessageTaken();
    return TRUE;
}

BOOL WaitMessage()
{
    ThreadQueue* q = ThreadQueue::current();
    if (!q)
        return FALSE;
    q->waitMessage();
    return TRUE;
}

namespace {
std::atomic<detail::TranslateMessageHook> g_translateHook{nullptr};
}

BOOL TranslateMessage(const MSG* msg)
{
    if (detail::TranslateMessageHook hook = g_translateHook.load(std::memory_order_acquire))
        return hook(msg);
    return FALSE; // without the window manager there is no keyboard to translate
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if ((msg->message == WM_TIMER || msg->message == detail::WM_SYSTIMER) && msg->lParam) {
        // Only a callback that a live timer of this thread names is called, so a posted
        // WM_TIMER cannot make the thread jump to an address of its choosing.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ThreadQueue* q = ThreadQueue::currentIfAny();
        if (q && q->isTimerProc(*msg))
            proc(msg->hwnd, msg->message, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    // No reference is taken (the posting threads read this record for every post); the
    // record is not touched once its procedure is entered.
    std::shared_ptr<Window> hold;
    Window* w = Window::findFast(msg->hwnd, hold);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!w->ownedByCaller()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return w->call(msg->message, msg->wParam, msg->lParam);
}

} // namespace win

namespace win::detail {

void SetIdleHook(std::function<bool(LONG count)> hook)
{
    if (ThreadQueue* q = ThreadQueue::current())
        q->setIdleHook(std::move(hook));
}

void SetTranslateMessageHook(TranslateMessageHook hook)
{
    g_translateHook.store(hook, std::memory_order_release);
}

void SetMessageSource(MessageSource source)
{
    ThreadQueue::setMessageSource(source);
}

void WakeThread(DWORD threadId)
{
    if (std::shared_ptr<ThreadQueue> q = ThreadQueue::find(threadId))
        q->wake();
}

} // namespace win::detail
