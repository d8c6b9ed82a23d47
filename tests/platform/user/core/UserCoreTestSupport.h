#pragma once
// Helpers for the message-core tests: a window class whose windows hand their messages to a
// Handler given at creation, threads with fresh message queues, and a pumping worker thread.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/MessageThreads.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace win::test {

// The messages of one window; `on` answers them (DefWindowProc when empty).
struct Handler
{
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> on;
    std::vector<UINT> messages;
};

inline LRESULT HandlerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* h = reinterpret_cast<Handler*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!h)
        return DefWindowProc(hwnd, message, wParam, lParam);
    h->messages.push_back(message);
    return h->on ? h->on(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

inline const char* kTestClass = "ZxCoreTestWindow";

inline void RegisterTestClass()
{
    static ATOM atom = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = HandlerProc;
        wc.cbWndExtra = 16;
        wc.lpszClassName = kTestClass;
        return RegisterClass(&wc);
    }();
    ASSERT_NE(atom, 0);
}

inline HWND MakeWindow(Handler* handler, HWND parent = HWND_MESSAGE, DWORD style = 0,
                       const char* title = nullptr, HMENU menu = nullptr)
{
    RegisterTestClass();
    return CreateWindowEx(0, kTestClass, title, style, 0, 0, 0, 0, parent, menu, nullptr, handler);
}

// A thread that runs setup, then pumps its messages until WM_QUIT.
class Worker
{
public:
    explicit Worker(std::function<void()> setup = {})
    {
        HANDLE ready = CreateEvent(TRUE, FALSE);
        m_thread = CreateThread(
            [setup, ready] {
                MSG m;
                PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE); // makes the queue
                if (setup)
                    setup();
                SetEvent(ready);
                while (GetMessage(&m, nullptr, 0, 0) > 0)
                    DispatchMessage(&m);
                return DWORD(0);
            },
            0, &m_id);
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    DWORD id() const { return m_id; }
    void stop()
    {
        if (!m_thread)
            return;
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }

private:
    HANDLE m_thread = nullptr;
    DWORD m_id = 0;
};

class UserCoreTest : public testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

} // namespace win::test
