#pragma once
// Runs the calling thread's message loop until a condition holds. A guard thread takes part in
// the virtual clock's idle jump without ever waiting on it, so the clock moves only when the
// test advances it, and it nudges the loop now and then so that a condition that never comes
// true fails the test instead of hanging it. Both waits are bounded even while the loop never
// runs dry (a handler that keeps posting, a reconnect that keeps failing): the guard is checked
// after every message, not only when the queue is empty.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class MessagePump
{
public:
    MessagePump() : m_thread(win::GetCurrentThreadId())
    {
        MSG_Touch();
        // The guard counts from now, not from when its thread first runs: otherwise the clock
        // could jump in between.
        win::clock::ReserveIdleJumpPlace();
        m_guard = std::thread([this] {
            win::clock::JoinIdleJump(true);
            while (!m_stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                win::PostThreadMessage(m_thread, win::WM_NULL, 0, 0);
            }
            win::clock::LeaveIdleJump();
        });
    }
    ~MessagePump()
    {
        m_stop = true;
        m_guard.join();
    }
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Dispatches messages until pred holds; false when guardMs of real time (stretched by the
    // deadline factor) pass first.
    bool until(const std::function<bool()>& pred, int guardMs = 20000)
    {
        auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(guardMs));
        for (;;) {
            win::MSG msg;
            while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
                win::DispatchMessage(&msg);
                if (pred())
                    return true;
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
            }
            if (pred())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            win::WaitMessage();
        }
    }

    // Lets whatever is ready now run: a few rounds of the loop, each until the queue is empty.
    // A loop that is still busy when guardMs of real time (stretched by the deadline factor) have
    // passed fails the test and returns false.
    bool settle(int rounds = 5, int guardMs = 20000)
    {
        auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(guardMs));
        for (int i = 0; i < rounds; ++i) {
            bool any = false;
            win::MSG msg;
            while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
                if (msg.message != win::WM_NULL || msg.hwnd)
                    any = true;
                win::DispatchMessage(&msg);
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "the message loop was still busy after " << guardMs << " ms ("
                                  << win::test::Scaled(std::chrono::milliseconds(guardMs)).count()
                                  << " ms with the deadline factor)";
                    return false;
                }
            }
            if (!any && i > 0)
                break;
            std::this_thread::yield();
        }
        return true;
    }

private:
    // The thread needs its queue before the guard posts to it.
    static void MSG_Touch()
    {
        win::MSG msg;
        win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE);
    }

    win::DWORD m_thread;
    std::atomic<bool> m_stop{false};
    std::thread m_guard;
};
