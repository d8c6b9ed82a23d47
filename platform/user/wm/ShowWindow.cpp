// Showing, hiding, minimising, maximising and restoring windows, and the placement record; all
// of it built on SetWindowPos.

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

// Changes how a window is shown by working out a target rectangle and style bits and handing them
// to SetWindowPos. ShowWindow picks the transition, SetPlace carries out changes between normal,
// minimised and maximised, and SetWindowPlacement stores a record before driving ShowWindow with
// it. The state shared between calls is the window's normal rectangle, its minimised and maximised
// positions and a flag to restore to maximised. The state lock is released before messages are
// sent, so windows are looked up again afterwards.
MINMAXINFO GetMinMax(HWND hwnd)
{
    MINMAXINFO mmi{};
    SIZE screen;
    {
        Lock lock = LockState();
        screen = GetState().screen;
    }
    DWORD style = StyleOf(hwnd);
    // The widest frame style wins. A captioned window without a sizing border has WS_DLGFRAME set,
    // so it gets 3 rather than 1.
    int border = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                 : (style & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME)
                 : (style & WS_BORDER)   ? GetSystemMetrics(SM_CXBORDER)
                                         : 0;
    RECT work{0, 0, screen.cx, screen.cy};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // A maximised window overhangs the work area by its border on each side, which puts the frame
    // out of sight. With a thick frame of 4 and an 800 by 600 work area, the size is 808 by 608 at
    // -4, -4.
    mmi.ptMaxSize = POINT{(work.right - work.left) + 2 * border, (work.bottom - work.top) + 2 * border};
    mmi.ptMaxPosition = POINT{work.left - border, work.top - border};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // The window may overwrite these proposals in its handler, and whatever it leaves there is
    // what the caller gets.
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

} // namespace wm

namespace {

enum class Place { Restored, Minimized, Maximized };

// With neither bit set the window is in its normal state, and its current rectangle is the one to
// come back to.
constexpr DWORD kPlaceStyles = WS_MINIMIZE | WS_MAXIMIZE;

// Shows or hides (as flags say) where the window stands, with its size.
void ShowInPlace(HWND hwnd, HWND insertAfter, UINT flags)
{
    SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | flags);
}

// Moves and sizes the window to a rectangle, keeping its place in the z-order.
void MoveTo(HWND hwnd, const RECT& r, UINT flags)
{
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | flags);
}

// Puts a top-level (or child) window into a placement state, moving it as the state asks.
void SetPlace(HWND hwnd, Place place, UINT extraFlags)
{
    // Read once, before anything changes, so the tests below speak of the state being left.
    DWORD style = StyleOf(hwnd);
    RECT target;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        // A minimised or maximised window keeps the normal rectangle recorded earlier; taking the
        // current one would lose the size to restore.
        if (!(style & kPlaceStyles))
            w->normal = w->rect;
        // Remembers whether minimising left a maximised window, so that SW_RESTORE can go back to
        // that state.
        if (place == Place::Minimized)
            w->restoreMaximized = (style & WS_MAXIMIZE) != 0;
        target = w->normal;
        if (place == Place::Minimized) {
            // An x of -1 means no minimised position was set, so the window is parked far off
            // screen: left -32000, right -31840, top -32000, bottom -31976.
            POINT at = w->minPos.x != -1 ? w->minPos : POINT{-32000, -32000};
            target = RECT{at.x, at.y, at.x + GetSystemMetrics(SM_CXMINIMIZED), at.y + GetSystemMetrics(SM_CYMINIMIZED)};
        }
    }
    // Runs after the lock above is released, because GetMinMax sends a message to the window. The
    // handler may destroy the window, hence the second lookup.
    if (place == Place::Maximized) {
        MINMAXINFO mmi = GetMinMax(hwnd);
        target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                      mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd))
            w->maxPos = POINT{target.left, target.top};
    }
    DWORD bits = place == Place::Minimized ? WS_MINIMIZE : place == Place::Maximized ? WS_MAXIMIZE : 0;
    // The style must change before the move, since SWP_FRAMECHANGED has the frame worked out again
    // and that should see the new state.
    SetWindowLong(hwnd, GWL_STYLE, LONG((style & ~kPlaceStyles) | bits));
    MoveTo(hwnd, target, SWP_FRAMECHANGED | extraFlags);
}

// The normal rectangle of a placement, which showing the window in another state overwrote.
void KeepNormal(HWND hwnd, const RECT& normal)
{
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd))
        w->normal = normal;
}

} // namespace

// Returns whether the window was visible before the call, not whether the call succeeded; a
// missing window also gives FALSE.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    bool topLevel;
    {
        LockedWindow w(hwnd);
        if (!w)
            return FALSE;
        topLevel = !w->parent;
    }
    DWORD style = StyleOf(hwnd);
    bool wasVisible = (style & WS_VISIBLE) != 0;
    bool showing = cmd != SW_HIDE;
    // The window is told only when its visibility is about to change, not when a visible window
    // merely changes state.
    if (showing != wasVisible)
        SendMessage(hwnd, WM_SHOWWINDOW, showing ? TRUE : FALSE, 0);
    // The handler of WM_SHOWWINDOW may have destroyed the window.
    if (!IsWindow(hwnd))
        return wasVisible;
    // Showing a child changes nothing of its place in the z-order.
    UINT noActivate = topLevel ? 0 : SWP_NOACTIVATE | SWP_NOZORDER;
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible)
            ShowInPlace(hwnd, nullptr, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        // A window that is already minimised is just shown where it stands; running SetPlace again
        // would clear the restore-to-maximised flag unless the window also had the maximised bit.
        if (!(style & WS_MINIMIZE))
            SetPlace(hwnd, Place::Minimized, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        else
            ShowInPlace(hwnd, nullptr, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        // A minimised window should not stay active, so activation passes to the next candidate.
        if (GetActiveWindow() == hwnd)
            Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        if (!(style & WS_MAXIMIZE))
            SetPlace(hwnd, Place::Maximized, SWP_SHOWWINDOW | noActivate);
        else
            ShowInPlace(hwnd, HWND_TOP, SWP_SHOWWINDOW | noActivate);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
        // A top-level window shown this way still rises to the top without being activated; a
        // child also keeps its z-order.
        UINT act = cmd == SW_SHOWNOACTIVATE ? (SWP_NOACTIVATE | (noActivate & SWP_NOZORDER)) : noActivate;
        bool restoreMax = false;
        {
            Lock lock = LockState();
            // Only SW_RESTORE from the minimised state honours the flag. A window minimised while
            // maximised comes back maximised with SW_RESTORE, but goes to its normal rectangle
            // with SW_SHOWNORMAL.
            if (WmWindow* w = Find(hwnd))
                restoreMax = w->restoreMaximized && (style & WS_MINIMIZE) && cmd == SW_RESTORE;
        }
        if (restoreMax)
            SetPlace(hwnd, Place::Maximized, SWP_SHOWWINDOW | act);
        else if (style & kPlaceStyles)
            SetPlace(hwnd, Place::Restored, SWP_SHOWWINDOW | act);
        else
            ShowInPlace(hwnd, HWND_TOP, SWP_SHOWWINDOW | act);
        break;
    }
    case SW_SHOW:
        ShowInPlace(hwnd, HWND_TOP, SWP_SHOWWINDOW | noActivate);
        break;
    case SW_SHOWNA:
        ShowInPlace(hwnd, HWND_TOP, SWP_SHOWWINDOW | SWP_NOACTIVATE | (noActivate & SWP_NOZORDER));
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return wasVisible;
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL ShowOwnedPopups(HWND owner, BOOL show)
{
    // The handles are copied first because the messages and position changes below run without the
    // lock and may alter the list of top-level windows.
    std::vector<HWND> owned;
    {
        Lock lock = LockState();
        for (HWND h : GetState().topLevels)
            if (WmWindow* w = Find(h); w && w->owner == owner)
                owned.push_back(h);
    }
    for (HWND h : owned) {
        bool visible = (StyleOf(h) & WS_VISIBLE) != 0;
        if (show && !visible) {
            SendMessage(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
            ShowInPlace(h, nullptr, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (!show && visible) {
            SendMessage(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
            ShowInPlace(h, nullptr, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

// Minimises the window; it does not destroy it.
BOOL CloseWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

// Goes through SW_RESTORE, so a window minimised from the maximised state returns to maximised.
BOOL OpenIcon(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!placement)
        return FALSE;
    LockedWindow w(hwnd);
    if (!w)
        return FALSE;
    DWORD style = StyleOf(hwnd);
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = (style & WS_MINIMIZE) && w->restoreMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    // The minimised bit is tested first, so it decides if both bits are set.
    placement->showCmd = (style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    placement->ptMinPosition = w->minPos;
    placement->ptMaxPosition = w->maxPos;
    // The stored normal rectangle is refreshed only when the window leaves the normal state, so
    // until then the live rectangle is the right answer.
    placement->rcNormalPosition = (style & kPlaceStyles) ? w->normal : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool restoreMax = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    {
        LockedWindow w(hwnd);
        if (!w)
            return FALSE;
        w->normal = placement->rcNormalPosition;
        // The minimised position is taken only when its flag is given, while the maximised
        // position is always taken.
        if (placement->flags & WPF_SETMINPOSITION)
            w->minPos = placement->ptMinPosition;
        w->maxPos = placement->ptMaxPosition;
        w->restoreMaximized = restoreMax;
    }
    DWORD style = StyleOf(hwnd);
    const RECT& n = placement->rcNormalPosition;
    switch (placement->showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: {
        ShowWindow(hwnd, placement->showCmd);
        // Minimising from the normal state records the current rectangle over the one stored
        // above, so the requested rectangle is put back. The maximised case needs the same.
        KeepNormal(hwnd, n);
        // Minimising records what it left; the placement says what a restore goes back to.
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd))
            w->restoreMaximized = restoreMax;
        break;
    }
    case SW_SHOWMAXIMIZED:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        KeepNormal(hwnd, n);
        break;
    case SW_HIDE:
        MoveTo(hwnd, n, SWP_NOACTIVATE);
        ShowWindow(hwnd, SW_HIDE);
        break;
    default:
        // Leaving the minimised or maximised state changes the frame.
        if (style & kPlaceStyles)
            SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~kPlaceStyles));
        // With the state bits already cleared, ShowWindow below finds a normal window and shows it
        // in place instead of moving it again.
        MoveTo(hwnd, n, SWP_NOACTIVATE | ((style & kPlaceStyles) ? SWP_FRAMECHANGED : 0));
        ShowWindow(hwnd, placement->showCmd == SW_SHOWNOACTIVATE ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
        break;
    }
    return TRUE;
}

} // namespace win
