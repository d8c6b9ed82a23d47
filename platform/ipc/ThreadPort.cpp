/*
 * Carries tasks from any thread to the thread that owns a message-only window. The task waits in a
 * map under a fresh id while a posted message carries only that id; on dispatch PortProc looks up
 * the thread's port, and run takes the task out and calls it. ForCurrentThread must be called on
 * the thread that is to receive the tasks.
 */
#include "platform/ipc/ThreadPort.h"

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

namespace win::ipc {
namespace {

constexpr UINT kPortTask = WM_USER + 0x1A0;
const char* const kPortClass = "ZxIpcPort";

LRESULT PortProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPortTask) {
        // The shared pointer held here keeps the port alive even if the task makes the thread
        // replace it.
        if (auto port = ThreadPort::CurrentIfAny(); port && port->hwnd() == hwnd)
            port->run(static_cast<uint64_t>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool registerClass()
{
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = PortProc;
        wc.lpszClassName = kPortClass;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

// The message core retires the port's window when the thread ends; posts then fail.
thread_local std::shared_ptr<ThreadPort> t_port;

} // namespace

ThreadPort::ThreadPort(DWORD threadId, HWND hwnd) : m_threadId(threadId), m_hwnd(hwnd) {}

ThreadPort::~ThreadPort() = default;

std::shared_ptr<ThreadPort> ThreadPort::ForCurrentThread()
{
    // A port whose window has died is replaced by a new one; tasks still waiting in the old port
    // are not moved over.
    if (t_port && IsWindow(t_port->hwnd()))
        return t_port;
    if (!registerClass())
        return nullptr;
    HWND hwnd =
        CreateWindowEx(0, kPortClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!hwnd)
        return nullptr;
    t_port = std::make_shared<ThreadPort>(GetCurrentThreadId(), hwnd);
    return t_port;
}

std::shared_ptr<ThreadPort> ThreadPort::CurrentIfAny()
{
    return t_port && IsWindow(t_port->hwnd()) ? t_port : nullptr;
}

bool ThreadPort::post(std::function<void()> task)
{
    uint64_t id;
    {
        // The task is stored before the post, since the owning thread may dispatch the message
        // before PostMessage returns.
        std::lock_guard lock(m_mutex);
        id = m_next++;
        m_tasks.emplace(id, std::move(task));
    }
    if (PostMessage(m_hwnd, kPortTask, static_cast<WPARAM>(id), 0))
        return true;
    std::lock_guard lock(m_mutex);
    m_tasks.erase(id);
    return false;
}

void ThreadPort::run(uint64_t id)
{
    std::function<void()> task;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_tasks.find(id);
        if (it == m_tasks.end())
            return;
        task = std::move(it->second);
        m_tasks.erase(it);
    }
    // Called with the mutex released, so a task may post to this same port without deadlock.
    task();
}

} // namespace win::ipc
