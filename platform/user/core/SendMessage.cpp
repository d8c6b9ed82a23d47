// Sent messages: a direct call on the window's own thread; from another thread the message
// waits in the owner's queue until the owner pumps, and the sender meanwhile handles messages
// sent to itself, so that two threads sending to each other do not deadlock.

#include "platform/base/Clock.h"
#include "platform/user/core/ForeignWindows.h"
#include "platform/user/core/ThreadQueue.h"
#include "platform/user/core/Window.h"

namespace win {
namespace {

using detail::SentMessage;
using detail::ThreadQueue;
using detail::Window;

// For Failed and TimedOut, send has already set the last error.
enum class SendOutcome
{
    Done,
    Failed,
    TimedOut,
};

// The deadline is an absolute time on the clock of clock::NowMs, not a duration. Result is zeroed
// first, so every failing path leaves 0 in it.
SendOutcome send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, uint64_t deadline,
                 LRESULT& result, std::shared_ptr<const void> payload = nullptr)
{
    result = 0;
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return SendOutcome::Failed;
    }
    // On the window's own thread the procedure runs at once: flags and deadline play no part, and
    // the payload parameter stays alive until the call returns.
    if (w->ownedByCaller()) {
        result = w->call(message, wParam, lParam);
        return SendOutcome::Done;
    }
    // The wait for the reply runs on the sender's own queue, so a thread without one cannot send
    // across threads.
    ThreadQueue* self = ThreadQueue::current();
    if (!self) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return SendOutcome::Failed;
    }
    // Sender and receiving queue share the record. After a timeout the sender returns while the
    // owner may still hold the message, so neither the record nor its payload may live on the
    // sender's stack.
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    // Must be set before pushSend, since the owner may take the message as soon as it is queued.
    // ReplyMessage also relies on it to tell a waiting sender from a notification.
    sent->senderWaiter = detail::Waiter::currentShared();
    sent->payload = std::move(payload);
    if (!w->queue->pushSend(sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return SendOutcome::Failed;
    }
    // SMTO_BLOCK is the one flag looked at here; the others have no effect on this path.
    if (!self->waitForReply(*sent, deadline, (flags & SMTO_BLOCK) != 0)) {
        SetLastError(ERROR_TIMEOUT);
        return SendOutcome::TimedOut;
    }
    // A finished wait does not mean the message was handled, so failed is checked before the
    // result is read.
    if (sent->failed) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return SendOutcome::Failed;
    }
    result = sent->result;
    return SendOutcome::Done;
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const detail::ForeignWindowHooks* foreign = detail::ForeignHooksFor(hwnd); foreign && foreign->send)
        return foreign->send(hwnd, message, wParam, lParam);
    // Needs no initial value because send writes 0 before anything can fail; a failed send
    // therefore looks like a procedure that returned 0, apart from the last error.
    LRESULT result;
    send(hwnd, message, wParam, lParam, SMTO_NORMAL, detail::kNoDeadline, result);
    return result;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result)
{
    if (const detail::ForeignWindowHooks* foreign = detail::ForeignHooksFor(hwnd); foreign && foreign->sendTimeout)
        return foreign->sendTimeout(hwnd, message, wParam, lParam, flags, timeoutMs, result);
    LRESULT r;
    // The timeout becomes a deadline once, so handling other messages meanwhile does not extend
    // it: at 5000 with a timeout of 200 it stays 5200.
    SendOutcome outcome = send(hwnd, message, wParam, lParam, flags, clock::NowMs() + timeoutMs, r);
    if (outcome != SendOutcome::Done)
        return 0;
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return 1;
}

// Differs from SendMessageTimeout in passing a payload along with the message and in not
// consulting the foreign window hooks.
LRESULT detail::SendMessageTimeoutHolding(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                          UINT timeoutMs, DWORD_PTR* result,
                                          std::shared_ptr<const void> payload)
{
    LRESULT r;
    if (send(hwnd, message, wParam, lParam, flags, clock::NowMs() + timeoutMs, r, std::move(payload)) !=
        SendOutcome::Done)
        return 0;
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return 1;
}

// For another thread's window TRUE means only that the message was queued. No senderWaiter is set,
// as nobody waits for the result.
BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->ownedByCaller()) {
        w->call(message, wParam, lParam);
        return TRUE;
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    if (!w->queue->pushSend(sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// A direct call on the same thread creates no SentMessage, so it does not count as a sent message
// here.
BOOL InSendMessage()
{
    ThreadQueue* q = ThreadQueue::currentIfAny();
    return q && q->currentIncoming() ? TRUE : FALSE;
}

BOOL ReplyMessage(LRESULT result)
{
    ThreadQueue* q = ThreadQueue::currentIfAny();
    SentMessage* sent = q ? q->currentIncoming() : nullptr;
    // A message from SendNotifyMessage has no waiter, so replying to it fails.
    if (!sent || !sent->senderWaiter)
        return FALSE;
    return sent->complete(result) ? TRUE : FALSE;
}

} // namespace win
