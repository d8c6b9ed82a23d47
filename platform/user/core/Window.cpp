/*
 * Maps window handles to shared window records and serves the calls that read or change those
 * records. A look-up tries a per-thread slot with the last window found, then the process-wide
 * handle table. Window longs pass through one accessor, which picks the field and takes the
 * record's mutex where the field needs it. Window text is reached by sending messages instead, so
 * the window procedure decides what it is. IsWindow and FindWindow ask the foreign-window hooks
 * only when the local table has no answer.
 */
#include "platform/user/core/Window.h"

#include "platform/base/HandleTable.h"
#include "platform/base/StrCase.h"
#include "platform/user/core/ForeignWindows.h"
#include "platform/user/core/LongAccess.h"
#include "platform/user/core/ThreadQueue.h"
#include "platform/user/core/WindowClass.h"

#include <unistd.h>

namespace win::detail {
namespace {

// Never destroyed: threads that end during static destruction still retire their windows.
HandleTable<Window>& windows()
{
    static HandleTable<Window>* table = new HandleTable<Window>;
    return *table;
}

uintptr_t handleValue(HWND hwnd)
{
    return reinterpret_cast<uintptr_t>(hwnd);
}

// Reads or writes a window long; width is 4 for the LONG forms, else sizeof(LONG_PTR).
bool accessLong(HWND hwnd, int index, size_t width, const LONG_PTR* newValue, LONG_PTR& oldValue)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // The procedure is atomic and not covered by the mutex, which lets Window::call load it
    // without locking.
    if (index == GWLP_WNDPROC) {
        oldValue = reinterpret_cast<LONG_PTR>(w->wndProc.load());
        if (newValue)
            w->wndProc.store(reinterpret_cast<WNDPROC>(*newValue));
        return true;
    }
    std::lock_guard lock(w->mutex);
    // A null newValue makes this a plain read; in both cases oldValue receives what the field held
    // before.
    LongAccess access{newValue, oldValue};
    switch (index) {
    case GWLP_HINSTANCE:
        return access.field(w->instance);
    case GWLP_ID:
        return access.field(w->id);
    case GWLP_USERDATA:
        return access.field(w->userData);
    // Styles are 32 bits: they read back as a LONG, sign and all.
    case GWL_STYLE:
        access.field(w->style);
        // With style 0x80000000 the caller gets -2147483648, not 2147483648, even where LONG_PTR
        // has 64 bits.
        oldValue = static_cast<LONG>(oldValue);
        return true;
    case GWL_EXSTYLE:
        access.field(w->exStyle);
        oldValue = static_cast<LONG>(oldValue);
        return true;
    default:
        break;
    }
    // An index that matches no case is tried as a byte offset into the extra bytes. Only here does
    // width count; the named fields above ignore it.
    if (!access.extraBytes(w->extra, index, width)) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    return true;
}

std::atomic<StyleChangedHook>& styleChangedHook()
{
    static std::atomic<StyleChangedHook> hook{nullptr};
    return hook;
}

// Writes a window long and tells the style hook when the style changed.
bool writeLong(HWND hwnd, int index, size_t width, LONG_PTR value, LONG_PTR& oldValue)
{
    if (!accessLong(hwnd, index, width, &value, oldValue))
        return false;
    // Both sides are cut to 32 bits because the old style comes back sign-extended: an old
    // -2147483648 and a new 2147483648 are both 0x80000000, so the hook stays quiet. The hook runs
    // after accessLong has released the window's mutex, so it may look the window up and lock it
    // again.
    if (index == GWL_STYLE && DWORD(oldValue) != DWORD(value))
        if (StyleChangedHook hook = styleChangedHook().load(std::memory_order_acquire))
            hook(hwnd);
    return true;
}

} // namespace

void SetStyleChangedHook(StyleChangedHook hook)
{
    styleChangedHook().store(hook, std::memory_order_release);
}

namespace {
// The window this thread looked up last. A handle value never names another window, so a
// remembered window that is not dead is what the table would answer, without its lock.
thread_local bool t_lastFoundGone = false; // the thread is ending: look-ups go to the table
// The destructor raises a flag that is a plain bool with no destructor of its own, so code running
// later in the thread's shutdown can still test it and keep away from the destroyed slot.
struct LastFound
{
    std::shared_ptr<Window> window;
    ~LastFound() { t_lastFoundGone = true; }
};
thread_local LastFound t_lastFound;
} // namespace

// A hit in the slot costs no table access and no reference count. The dead test is what makes a
// hit valid: a retired window stays in the slot until another look-up replaces it, and must not be
// returned. The caller's hold is filled only while the thread is ending, when there is no slot to
// keep the record alive.
Window* Window::findFast(HWND hwnd, std::shared_ptr<Window>& hold)
{
    if (!hwnd)
        return nullptr;
    if (t_lastFoundGone) {
        hold = windows().find(handleValue(hwnd));
        return hold.get();
    }
    Window* last = t_lastFound.window.get();
    if (last && last->hwnd == hwnd && !last->dead.load(std::memory_order_acquire))
        return last;
    std::shared_ptr<Window> w = windows().find(handleValue(hwnd));
    if (!w)
        return nullptr;
    // This drops the thread's reference to the previous window, which may be the last one. A
    // failed look-up has already returned and leaves the slot as it was.
    t_lastFound.window = std::move(w);
    return t_lastFound.window.get();
}

std::shared_ptr<Window> Window::find(HWND hwnd)
{
    std::shared_ptr<Window> hold;
    Window* w = findFast(hwnd, hold);
    // An empty hold with a non-null result means the slot owns the window, so the slot's pointer
    // is copied to give the caller a reference that outlasts the next look-up.
    if (!w || hold)
        return hold;
    return t_lastFound.window;
}

HWND Window::add(const std::shared_ptr<Window>& window)
{
    return reinterpret_cast<HWND>(windows().add(window));
}

void Window::remove(HWND hwnd)
{
    windows().remove(handleValue(hwnd));
}

void Window::forEach(const std::function<void(const std::shared_ptr<Window>&)>& fn)
{
    windows().forEach([&](uintptr_t, const std::shared_ptr<Window>& w) { fn(w); });
}

LRESULT Window::call(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing of this record is used once the procedure runs: it may destroy the window.
    WNDPROC proc = wndProc.load();
    HWND self = hwnd;
    return proc ? proc(self, message, wParam, lParam) : 0;
}

bool Window::ownedByCaller() const
{
    return queue.get() == ThreadQueue::currentIfAny();
}

} // namespace win::detail

namespace win {

using detail::Window;

BOOL IsWindow(HWND hwnd)
{
    if (Window::find(hwnd))
        return TRUE;
    const detail::ForeignWindowHooks* foreign = detail::ForeignHooksFor(hwnd);
    return foreign && foreign->isWindow ? foreign->isWindow(hwnd) : FALSE;
}

HWND GetParent(HWND hwnd)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::lock_guard lock(w->mutex);
    // The field holds an owner when the window is not a child, so an owned window without WS_POPUP
    // yields null here, with no error set. Child status comes from isChild and not from the
    // WS_CHILD bit, so writing the style alone does not change it.
    if (w->isChild || (w->style & WS_POPUP))
        return w->parent;
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Records in the table belong to this process, so its own id is the answer.
    if (processId)
        *processId = static_cast<DWORD>(::getpid());
    return w->threadId;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    LONG_PTR old = 0;
    // Zero is also a valid old value; only a failure sets the last error, and success does not
    // clear it.
    return detail::accessLong(hwnd, index, sizeof(LONG_PTR), nullptr, old) ? old : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    LONG_PTR old = 0;
    return detail::writeLong(hwnd, index, sizeof(LONG_PTR), value, old) ? old : 0;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    LONG_PTR old = 0;
    return detail::accessLong(hwnd, index, sizeof(LONG), nullptr, old) ? static_cast<LONG>(old) : 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    LONG_PTR old = 0;
    return detail::writeLong(hwnd, index, sizeof(LONG), value, old) ? static_cast<LONG>(old) : 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    // The buffer is terminated before the message goes out, so it reads as an empty string if
    // nobody fills it.
    if (buffer && size > 0)
        buffer[0] = '\0';
    if (!buffer || size <= 0)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    HWND found = nullptr;
    // The walk has no early exit, so once a match is found the remaining windows are skipped one
    // by one. A null class name or window name matches anything, and the title comparison ignores
    // case.
    Window::forEach([&](const std::shared_ptr<Window>& w) {
        if (found || w->dead || w->messageOnly || w->isChild)
            return;
        if (className && !detail::ClassRegistry::matches(*w->cls, className))
            return;
        if (windowName) {
            std::lock_guard lock(w->mutex);
            if (!EqualsNoCase(w->text, windowName))
                return;
        }
        found = w->hwnd;
    });
    if (found)
        return found;
    const detail::ForeignWindowHooks* foreign = detail::ForeignHooks();
    return foreign && foreign->find ? foreign->find(className, windowName) : nullptr;
}

} // namespace win

namespace win::detail {

bool SetWindowExtension(HWND hwnd, std::shared_ptr<void> extension)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    std::lock_guard lock(w->mutex);
    // Swapping leaves the old extension in the by-value parameter, which outlives the lock guard.
    // Its destructor could call back into this window, and the mutex is not recursive.
    w->extension.swap(extension);
    return true; // the old extension is released outside the lock
}

std::shared_ptr<void> GetWindowExtension(HWND hwnd)
{
    std::shared_ptr<Window> w = Window::find(hwnd);
    if (!w)
        return nullptr;
    std::lock_guard lock(w->mutex);
    return w->extension;
}

} // namespace win::detail
