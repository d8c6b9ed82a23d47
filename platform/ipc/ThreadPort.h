#pragma once
// A thread's door for channel traffic: a message-only window on the thread to which any thread
// hands tasks; each task runs on the port's thread when the posted message that carries it is
// dispatched, by the thread's message loop or by a wait that keeps dispatching. So DDE
// callbacks run on the owning thread, in the order the traffic arrived.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace win::ipc {

class ThreadPort
{
public:
    ThreadPort(DWORD threadId, HWND hwnd);
    ~ThreadPort();
    ThreadPort(const ThreadPort&) = delete;
    ThreadPort& operator=(const ThreadPort&) = delete;

    // The calling thread's port, made on first use (it gives the thread a message queue);
    // null when the window cannot be made.
    static std::shared_ptr<ThreadPort> ForCurrentThread();
    // The calling thread's port if it has one.
    static std::shared_ptr<ThreadPort> CurrentIfAny();

    DWORD threadId() const { return m_threadId; }
    HWND hwnd() const { return m_hwnd; }

    // Any thread. False when the port's thread or window is gone (the task is dropped).
    bool post(std::function<void()> task);

    // Runs the task the message names (the port's window procedure).
    void run(uint64_t id);

private:
    DWORD m_threadId;
    HWND m_hwnd;
    std::mutex m_mutex;
    uint64_t m_next = 1;
    std::map<uint64_t, std::function<void()>> m_tasks;
};

} // namespace win::ipc
