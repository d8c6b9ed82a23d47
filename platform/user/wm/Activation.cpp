// Activation of top-level windows (with WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP and
// WM_QUERYNEWPALETTE), the keyboard focus, and enabling and disabling windows.

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

namespace {

// Moves the activation and the keyboard focus between windows, keeping both handles in the shared
// State and telling the windows by messages. Activate does the core work: it checks the window,
// raises it, swaps the active handle under the lock and sends the messages after unlocking.
// SetActiveWindow, SetForegroundWindow and SetFocus reach it with a root window, and the last two
// check afterwards whether the activation took. Handlers run during the sends and may change
// everything, so handles and the active window are read again after them.
bool Activatable(const WmWindow& w)
{
    DWORD style = StyleOf(w);
    return !w.parent && !w.destroying && !w.noActivate && (style & WS_VISIBLE) && !(style & WS_DISABLED) &&
           !(style & WS_MINIMIZE);
}

// Copies the handles under the lock, so that the caller can send messages while looping even if
// handlers create or destroy top-level windows.
std::vector<HWND> TopLevelsOfThread(DWORD thread)
{
    std::vector<HWND> out;
    Lock lock = LockState();
    for (HWND h : GetState().topLevels)
        if (WmWindow* w = Find(h); w && w->thread == thread)
            out.push_back(h);
    return out;
}

} // namespace

// An activatable owner comes first, so closing a dialog leads back to its owner; otherwise the
// first eligible window in topLevels order is taken, and null means there is none.
HWND NextActiveCandidate(HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (w && w->owner) {
        WmWindow* owner = Find(w->owner);
        if (owner && Activatable(*owner))
            return owner->hwnd;
    }
    for (HWND h : GetState().topLevels) {
        if (h == hwnd)
            continue;
        WmWindow* c = Find(h);
        if (!c || !Activatable(*c))
            continue;
        // Skip what hwnd owns: it goes or hides with it.
        bool ownedByIt = false;
        // Follows the whole chain, so indirect ownership counts: if A owns B and B owns C, both B
        // and C are passed over when A goes.
        for (WmWindow* o = c; o && o->owner; o = Find(o->owner))
            if (o->owner == hwnd)
                ownedByIt = true;
        if (!ownedByIt)
            return h;
    }
    return nullptr;
}

void Activate(HWND hwnd, WORD how)
{
    HWND old;
    DWORD oldThread = 0, newThread = 0;
    {
        Lock lock = LockState();
        State& s = GetState();
        old = s.active;
        if (old == hwnd)
            return;
        if (hwnd) {
            WmWindow* w = Find(hwnd);
            // Looser than Activatable: a hidden, disabled or minimized window passes here when its
            // activation is asked for outright.
            if (!w || w->parent || w->destroying)
                return;
            newThread = w->thread;
        }
        if (WmWindow* o = Find(old))
            oldThread = o->thread;
    }
    // SWP_NOACTIVATE keeps the raise from starting an activation of its own.
    if (hwnd)
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    {
        Lock lock = LockState();
        State& s = GetState();
        // Looked up again because SetWindowPos ran without the lock and its messages may have
        // destroyed the window; the active window is then null.
        s.active = hwnd && Find(hwnd) ? hwnd : nullptr;
        if (WmWindow* w = Find(hwnd)) {
            // Only the root of the owner chain records the popup: if A owns B and B owns C,
            // activating C sets the field in A and leaves B alone.
            for (WmWindow* o = Find(w->owner); o; o = Find(o->owner))
                if (!o->owner)
                    o->lastActivePopup = hwnd;
        }
    }
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // Sent only when the activation crosses threads. A zero thread means there is no window on
    // that side, and lParam names the other thread.
    if (oldThread != newThread) {
        if (oldThread)
            for (HWND h : TopLevelsOfThread(oldThread))
                SendMessage(h, WM_ACTIVATEAPP, FALSE, LPARAM(newThread));
        if (newThread)
            for (HWND h : TopLevelsOfThread(newThread))
                SendMessage(h, WM_ACTIVATEAPP, TRUE, LPARAM(oldThread));
    }
    // A handler above may have destroyed hwnd or activated another window, and then these messages
    // would announce something untrue.
    if (hwnd && IsWindow(hwnd) && GetActiveWindow() == hwnd) {
        SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(old));
        SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
    }
    // The focus never stays in a window that is no longer active.
    HWND focus = GetFocus();
    // A focus that a WM_ACTIVATE handler put on hwnd or its child is kept. SetFocus(nullptr) does
    // not call Activate, so this cannot recurse.
    if (focus && (!hwnd || (focus != hwnd && !IsChild(hwnd, focus))) && GetActiveWindow() == hwnd)
        SetFocus(nullptr);
    // Reports the window active now, which a handler may have made different from hwnd.
    NotifyActiveChanged(GetActiveWindow());
}

} // namespace wm

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A child stands for its root, since Activate refuses windows that have a parent.
    HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    Activate(top, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    Lock lock = LockState();
    return GetState().active;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    const bool active = GetActiveWindow() == GetAncestor(hwnd, GA_ROOT);
    if (active)
        wm::NotifyForegroundRequested(hwnd);
    return active ? TRUE : FALSE;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd) {
        if (!IsWindow(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        HWND top = GetAncestor(hwnd, GA_ROOT);
        // The root must be active before the focus can go inside it. If that fails, the call gives
        // up before it stores the new focus.
        if (top && GetActiveWindow() != top) {
            Activate(top, WA_ACTIVE);
            if (GetActiveWindow() != top)
                return nullptr;
        }
    }
    HWND old;
    {
        Lock lock = LockState();
        State& s = GetState();
        old = s.focus;
        if (old == hwnd)
            return old;
        s.focus = hwnd;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on, so only a window that still has it is
    // told.
    if (hwnd && GetFocus() == hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    Lock lock = LockState();
    return GetState().focus;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    if (!IsWindow(hwnd))
        return FALSE;
    DWORD style = StyleOf(hwnd);
    bool wasDisabled = (style & WS_DISABLED) != 0;
    // Nothing to change: for an enabled window and enable TRUE, both sides are true, and FALSE is
    // returned without any message.
    if (bool(enable) == !wasDisabled)
        return wasDisabled ? TRUE : FALSE;
    // Lets the window end a drag or other mode that holds the capture before it is disabled.
    if (!enable) {
        HWND capture = GetCapture();
        if (capture && (capture == hwnd || IsChild(hwnd, capture)))
            SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    }
    SetWindowLong(hwnd, GWL_STYLE, LONG(enable ? (style & ~WS_DISABLED) : (style | WS_DISABLED)));
    if (!enable) {
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(nullptr);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    {
        Lock lock = LockState();
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the full mask is compared;
        // a window with just a border does not match.
        if (WmWindow* w = Find(hwnd); w && (StyleOf(hwnd) & WS_CAPTION) == WS_CAPTION && IsVisible(*w)) {
            w->ncPaint = true;
            NotePaintState(*w);
        }
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    return (StyleOf(hwnd) & WS_DISABLED) ? FALSE : TRUE;
}

} // namespace win
