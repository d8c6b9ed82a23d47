#pragma once
// Keeps the virtual clock from jumping while it lives: a thread that takes part in the idle
// jump and never waits on the platform clock. Unlike a pump's guard thread it has joined before
// the constructor returns, so no jump can slip in while a test starts.

#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

class ClockHold
{
public:
    ClockHold()
    {
        std::promise<void> joined;
        std::future<void> ready = joined.get_future();
        m_thread = std::thread([this, &joined] {
            win::clock::JoinIdleJump();
            joined.set_value();
            while (!m_stop.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            win::clock::LeaveIdleJump();
        });
        ready.wait();
    }
    ~ClockHold()
    {
        m_stop = true;
        m_thread.join();
    }
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
