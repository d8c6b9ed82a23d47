#pragma once
// The window record: a message target with its procedure, class, owning thread and the few
// attributes the message core keeps. Handles carry a generation (HandleTable), so a stale
// handle never reaches a window that later takes the same slot.

#include "platform/user/core/WinUser.h"
#include "platform/user/core/WindowClass.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win::detail {

class ThreadQueue;

struct Window
{
    enum class State
    {
        Creating,
        Alive,
        Destroying,
    };

    HWND hwnd = nullptr;
    std::shared_ptr<const WindowClass> cls;
    std::shared_ptr<ThreadQueue> queue; // the owning thread's queue
    DWORD threadId = 0;
    bool messageOnly = false;
    bool isChild = false;
    std::atomic<WNDPROC> wndProc{nullptr};
    // Set (under the queue's lock) when the window is retired; posts check it there.
    std::atomic<bool> dead{false};
    State state = State::Creating; // owning thread only

    mutable std::mutex mutex; // guards the fields below
    HWND parent = nullptr;    // the parent of a child, the owner of any other window
    std::vector<HWND> children;
    std::vector<HWND> owned;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::string text;
    std::vector<BYTE> extra;
    std::shared_ptr<void> extension;

    static std::shared_ptr<Window> find(HWND hwnd);
    // The same, mostly without taking a reference: the result is valid only until this
    // thread's next look-up (so no window procedure or hook may run while it is used), or as
    // long as hold when the look-up had to fill it.
    static Window* findFast(HWND hwnd, std::shared_ptr<Window>& hold);
    // Enters the window into the handle table; null when the table is full.
    static HWND add(const std::shared_ptr<Window>& window);
    static void remove(HWND hwnd);
    static void forEach(const std::function<void(const std::shared_ptr<Window>&)>& fn);

    // Calls the window procedure directly (on the owning thread).
    LRESULT call(UINT message, WPARAM wParam, LPARAM lParam);
    bool ownedByCaller() const;
};

// Makes the window stale, without messages: the handle leaves the table, queued posts and
// timers for it go, it leaves its parent's lists, the class gets its count back and the
// window manager's "destroyed" hook runs. Idempotent.
void RetireWindow(const std::shared_ptr<Window>& window);

} // namespace win::detail
