// Creating and destroying windows, with the platform's message order, and the default
// window procedure.

#include "platform/base/Utf8.h"
#include "platform/user/core/ThreadQueue.h"
#include "platform/user/core/Window.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace win::detail {
namespace {

// The installed hooks are copied out under this mutex and called after it is released, so a hook
// may create or destroy windows, or install other hooks, without deadlock.
struct Hooks
{
    std::mutex mutex;
    WindowHooks hooks;
};

Hooks& hooks()
{
    static Hooks* h = new Hooks;
    return *h;
}

WindowHooks currentHooks()
{
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    return h.hooks;
}

// A handle that is not in the list is no error, so callers clear both of a parent's lists without
// knowing which one holds it.
void unlink(std::vector<HWND>& list, HWND hwnd)
{
    std::erase(list, hwnd);
}

void destroyTree(const std::shared_ptr<Window>& w);

// Destroys the windows of one list (children or owned) as they were when the call began.
void destroyList(const std::shared_ptr<Window>& w, std::vector<HWND> Window::*list)
{
    // Destroying a window removes it from this same list and takes this same mutex, so the loop
    // walks a copy with the lock released. An entry that a procedure has destroyed in the meantime
    // is no longer found and is skipped.
    std::vector<HWND> snapshot;
    {
        std::lock_guard lock(w->mutex);
        snapshot = (*w).*list;
    }
    for (HWND h : snapshot)
        if (std::shared_ptr<Window> c = Window::find(h))
            destroyTree(c);
}

// WM_DESTROY goes to the window before its children, WM_NCDESTROY after theirs; owned
// windows are gone before their owner hears WM_DESTROY.
void destroyTree(const std::shared_ptr<Window>& w)
{
    // Stops re-entry: a procedure that calls DestroyWindow on its own window while handling
    // WM_DESTROY ends up here and returns at once. For this the state has to change before the
    // first hook or message below.
    if (w->dead || w->state == Window::State::Destroying)
        return;
    w->state = Window::State::Destroying;
    destroyList(w, &Window::owned);
    if (auto destroying = currentHooks().destroying)
        destroying(w->hwnd);
    w->call(WM_DESTROY, 0, 0);
    destroyList(w, &Window::children);
    w->call(WM_NCDESTROY, 0, 0);
    // The handle leaves the table only now, so the procedure can still use it during WM_NCDESTROY.
    RetireWindow(w);
}

} // namespace

void RetireWindow(const std::shared_ptr<Window>& w)
{
    // The queue marks the window dead and reports whether this call was the one that did it. The
    // steps below therefore run once per window, which keeps the class count right.
    if (!w->queue->retireWindow(*w))
        return;
    HWND hwnd = w->hwnd;
    Window::remove(hwnd);
    // The parent handle is copied and the window's mutex released before the parent's is taken.
    // Holding one window mutex at a time means no lock order has to be kept between windows. A
    // null parent is simply not found.
    HWND parent;
    {
        std::lock_guard lock(w->mutex);
        parent = w->parent;
    }
    if (std::shared_ptr<Window> p = Window::find(parent)) {
        std::lock_guard lock(p->mutex);
        unlink(p->children, hwnd);
        unlink(p->owned, hwnd);
    }
    w->queue->killWindowTimers(hwnd);
    ClassRegistry::release(*w->cls);
    // The hook receives a handle that look-ups no longer find, and runs with no window mutex held.
    if (auto destroyed = currentHooks().destroyed)
        destroyed(hwnd);
    // The record can outlive this call, for instance in a thread's last-found slot. Taking the
    // extension out releases it now, and outside the lock.
    std::shared_ptr<void> extension;
    {
        std::lock_guard lock(w->mutex);
        extension.swap(w->extension);
    }
}

void SetWindowHooks(WindowHooks newHooks)
{
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    h.hooks = std::move(newHooks);
}

std::atomic<DefWindowProcHook>& defWindowProcHook()
{
    static std::atomic<DefWindowProcHook> hook{nullptr};
    return hook;
}

void SetDefWindowProcHook(DefWindowProcHook hook)
{
    // Release here pairs with the acquire load in DefWindowProc, so what the installing thread
    // wrote beforehand is visible to the hook.
    defWindowProcHook().store(hook, std::memory_order_release);
}

// Moves a window to another parent or owner in three steps: out of the old lists, new link in its
// own record, into the new list. Unlinking first also covers an unchanged parent, where the handle
// would otherwise be listed twice. The style bits are not touched.
bool SetWindowParentLink(HWND hwnd, HWND parent, bool child)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    std::shared_ptr<Window> p = parent ? Window::find(parent) : nullptr;
    if (!w || (parent && !p) || w == p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    HWND oldParent;
    {
        std::lock_guard lock(w->mutex);
        oldParent = w->parent;
    }
    if (std::shared_ptr<Window> old = Window::find(oldParent)) {
        std::lock_guard lock(old->mutex);
        unlink(old->children, hwnd);
        unlink(old->owned, hwnd);
    }
    {
        std::lock_guard lock(w->mutex);
        w->parent = parent;
        // Asking for a child without a parent gives a top-level window.
        w->isChild = child && p;
    }
    if (p) {
        std::lock_guard lock(p->mutex);
        (child ? p->children : p->owned).push_back(hwnd);
    }
    return true;
}

} // namespace win::detail

namespace win {

using detail::ClassRegistry;
using detail::ThreadQueue;
using detail::Window;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    std::shared_ptr<ThreadQueue> queue = ThreadQueue::currentShared();
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return nullptr;
    }
    // HWND_MESSAGE is a marker and not a window, so it is not looked up. Such a window records no
    // parent, though the creation data still passes the marker on.
    bool messageOnly = parent == HWND_MESSAGE;
    std::shared_ptr<Window> parentWindow;
    if (parent && !messageOnly) {
        parentWindow = Window::find(parent);
        if (!parentWindow) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // Destroying a parent destroys its children on the same stack, so they share a thread.
        if (!parentWindow->ownedByCaller()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    } else if ((style & WS_CHILD) && !messageOnly) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // From here on the class has one more window, and each failing exit has to give that back:
    // directly if the handle table is full, through RetireWindow afterwards.
    std::shared_ptr<const detail::WindowClass> cls = ClassRegistry::acquire(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }

    // The fields are filled without the mutex because no other thread can find the record before
    // Window::add.
    auto w = std::make_shared<Window>();
    w->cls = cls;
    w->queue = queue;
    w->threadId = queue->threadId();
    w->messageOnly = messageOnly;
    w->isChild = (style & WS_CHILD) && parentWindow;
    w->wndProc.store(cls->info.lpfnWndProc);
    w->parent = parentWindow ? parent : nullptr;
    w->style = style;
    w->exStyle = exStyle;
    w->instance = instance;
    w->id = reinterpret_cast<LONG_PTR>(menu);
    w->extra.assign(size_t(cls->info.cbWndExtra), 0);
    w->hwnd = Window::add(w);
    if (!w->hwnd) {
        ClassRegistry::release(*cls);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HWND hwnd = w->hwnd;
    // Linking comes before the first hook or message, so a parent destroyed from within one of
    // them takes the new window along.
    if (parentWindow) {
        std::lock_guard lock(parentWindow->mutex);
        (w->isChild ? parentWindow->children : parentWindow->owned).push_back(hwnd);
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // One copy serves the whole creation, even if the hooks are replaced while it runs.
    detail::WindowHooks hooks = detail::currentHooks();
    // The window has received no message yet, so a refusal retires it silently, without
    // WM_NCDESTROY.
    if (hooks.created && !hooks.created(hwnd, cs)) {
        detail::RetireWindow(w);
        return nullptr;
    }
    // A zero result ends creation with WM_NCDESTROY but no WM_DESTROY. The procedure may already
    // have destroyed the window itself, in which case nothing is left to do.
    if (!w->call(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (!w->dead) {
            w->state = Window::State::Destroying;
            w->call(WM_NCDESTROY, 0, 0);
            detail::RetireWindow(w);
        }
        return nullptr;
    }
    // The procedure can destroy the window and still report success. The local shared pointer
    // keeps the record readable for this test, which is repeated after each later callback so that
    // a dead handle is not returned.
    if (w->dead || w->state == Window::State::Destroying)
        return nullptr;
    if (hooks.nonClientCreated) {
        hooks.nonClientCreated(hwnd, cs);
        if (w->dead || w->state == Window::State::Destroying)
            return nullptr;
    }
    // Unlike a refused WM_NCCREATE, -1 here runs the full destruction, WM_DESTROY included.
    if (w->call(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        detail::destroyTree(w);
        return nullptr;
    }
    if (w->dead || w->state == Window::State::Destroying)
        return nullptr;
    w->state = Window::State::Alive;
    if (hooks.createFinished) {
        hooks.createFinished(hwnd, cs);
        if (w->dead || w->state == Window::State::Destroying)
            return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Destruction calls the procedures directly on this stack and changes state that belongs to
    // the owning thread, so other threads are turned away.
    if (!w->ownedByCaller()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    detail::destroyTree(w);
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (detail::DefWindowProcHook hook = detail::defWindowProcHook().load(std::memory_order_acquire))
        return hook(hwnd, message, wParam, lParam);
    return detail::CoreDefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT detail::CoreDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        // The default handling is what gives a window its title.
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Calling the core handler directly means neither the window's procedure nor the installed
        // hook sees a WM_SETTEXT for the initial title.
        if (cs && cs->lpszName)
            CoreDefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cs->lpszName));
        // CreateWindowEx takes zero as a refusal, so a procedure that does not pass this message
        // on must itself return nonzero.
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT: {
        std::shared_ptr<Window> w = Window::find(hwnd);
        if (!w)
            return FALSE;
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        std::lock_guard lock(w->mutex);
        w->text = text ? text : "";
        return TRUE;
    }
    case WM_GETTEXT: {
        std::shared_ptr<Window> w = Window::find(hwnd);
        auto* out = reinterpret_cast<char*>(lParam);
        if (!w || !out || wParam == 0)
            return 0;
        std::lock_guard lock(w->mutex);
        // The size is clamped before it is narrowed to int: with a 64-bit WPARAM, 4294967296 would
        // otherwise become 0, and now becomes 2147483647.
        return static_cast<LRESULT>(CopyTextCut(w->text, out, int(std::min<WPARAM>(wParam, INT_MAX))));
    }
    case WM_GETTEXTLENGTH: {
        std::shared_ptr<Window> w = Window::find(hwnd);
        if (!w)
            return 0;
        std::lock_guard lock(w->mutex);
        // Counted in bytes without the terminator, so a buffer for the whole text needs one more.
        return static_cast<LRESULT>(w->text.size());
    }
    default:
        return 0;
    }
}

// Lets a replacement procedure pass messages on to the one it replaced, whose address
// SetWindowLongPtr returned for GWLP_WNDPROC.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

} // namespace win
