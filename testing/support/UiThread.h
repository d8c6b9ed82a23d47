#pragma once
// A thread with a message loop of its own that runs functions for the caller (UiThread), a
// message loop that runs until a condition holds (PumpUntil, ended by a timer so that a
// condition that never comes fails the test), and windows that hand their messages to a
// function.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"

#include <functional>

namespace win::test {

// ---- windows

using MessageFn = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT FnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* fn = reinterpret_cast<MessageFn*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (fn && *fn)
        return (*fn)(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A top-level window of the class (registered on first use) whose messages go to fn, which
// must outlive the window.
inline HWND MakeTopWindow(const char* className, const char* title, MessageFn* fn)
{
    WNDCLASS wc;
    wc.lpfnWndProc = FnProc;
    wc.lpszClassName = className;
    RegisterClass(&wc); // a second registration of the class fails harmlessly
    return CreateWindowEx(0, className, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, fn);
}

// ---- message loops

inline void NoTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

// Dispatches every message of the thread until pred holds; false when timeoutMs (on the
// platform clock) pass first. On the real clock the bound is stretched by the deadline factor;
// the virtual clock's time is the test's own and stays as given.
inline bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 20000)
{
    if (!clock::IsVirtual())
        timeoutMs = static_cast<DWORD>(Scaled(std::chrono::milliseconds(timeoutMs)).count());
    uint64_t deadline = clock::NowMs() + timeoutMs;
    UINT_PTR timer = SetTimer(nullptr, 0, timeoutMs, NoTimerProc);
    bool ok = false;
    for (;;) {
        if (pred()) {
            ok = true;
            break;
        }
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&m);
            // On the real clock a steady stream of messages (a timer due again while the
            // condition is checked) must not keep a failing wait from ending; virtual time moves
            // only as the queue is worked through, so its deadline waits for an empty queue.
            if (clock::IsVirtual() || clock::NowMs() < deadline)
                continue;
            ok = pred();
            break;
        }
        // A message sent from another thread is handled inside PeekMessage, which then finds
        // nothing posted: it may be what the condition waited for.
        if (pred()) {
            ok = true;
            break;
        }
        if (clock::NowMs() >= deadline)
            break;
        WaitMessage();
    }
    KillTimer(nullptr, timer);
    return ok;
}

// A thread with a message loop; call() runs a function there and waits for it.
class UiThread
{
public:
    UiThread()
    {
        HANDLE ready = CreateEvent(TRUE, FALSE);
        m_thread = CreateThread(
            [this, ready] {
                static MessageFn runner = [](HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) -> LRESULT {
                    if (message != WM_USER + 77)
                        return DefWindowProc(hwnd, message, wParam, lParam);
                    auto* fn = reinterpret_cast<std::function<void()>*>(lParam);
                    (*fn)();
                    SetEvent(reinterpret_cast<HANDLE>(wParam));
                    return 0;
                };
                WNDCLASS wc;
                wc.lpfnWndProc = FnProc;
                wc.lpszClassName = "ZxTestUiThread";
                RegisterClass(&wc);
                m_runner = CreateWindowEx(0, "ZxTestUiThread", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, &runner);
                SetEvent(ready);
                MSG m;
                while (GetMessage(&m, nullptr, 0, 0) > 0)
                    DispatchMessage(&m);
                return DWORD(0);
            },
            0, &m_id);
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~UiThread()
    {
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    DWORD id() const { return m_id; }

    // Runs fn on the thread and waits until it has run (without dispatching here).
    void call(std::function<void()> fn)
    {
        HANDLE done = CreateEvent(TRUE, FALSE);
        PostMessage(m_runner, WM_USER + 77, reinterpret_cast<WPARAM>(done), reinterpret_cast<LPARAM>(&fn));
        WaitForSingleObject(done, INFINITE);
        CloseHandle(done);
    }

private:
    HANDLE m_thread = nullptr;
    DWORD m_id = 0;
    HWND m_runner = nullptr;
};

} // namespace win::test
