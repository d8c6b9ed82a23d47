// The mouse capture and mouse-leave tracking.

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

// Keeps the mouse capture as one handle in the shared State, and leave tracking as a flag on each
// window. SetCapture and ReleaseCapture swap the handle under the lock and tell the previous
// holder after unlocking. LoseCapture releases it when the holder is the given window or lies
// inside it. TrackMouseEvent sets, clears or queries the flag.
void LoseCapture(HWND hwnd)
{
    HWND capture = GetCapture();
    if (capture && (capture == hwnd || IsChild(hwnd, capture)))
        ReleaseCapture();
}

} // namespace wm

HWND SetCapture(HWND hwnd)
{
    HWND old;
    {
        Lock lock = LockState();
        if (hwnd && !LockedWindow(hwnd))
            return nullptr;
        old = GetState().capture;
        GetState().capture = hwnd;
    }
    // The new handle is already stored, so a handler that calls GetCapture sees the new state.
    // Capturing the same window again sends nothing.
    if (old && old != hwnd && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old;
    {
        Lock lock = LockState();
        old = GetState().capture;
        GetState().capture = nullptr;
    }
    if (old && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    Lock lock = LockState();
    return GetState().capture;
}

namespace {

// TME_QUERY: the window whose leave is tracked, if any.
void QueryTracking(TRACKMOUSEEVENT& track)
{
    Lock lock = LockState();
    // Zero flags are the answer when no window is tracked; hwndTrack then keeps what the caller
    // put in it.
    track.dwFlags = 0;
    for (auto& [h, w] : GetState().windows)
        if (w->trackLeave) {
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = h;
        }
}

} // namespace

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (track->dwFlags & TME_QUERY) {
        QueryTracking(*track);
        return TRUE;
    }
    bool leaveNow = false;
    {
        LockedWindow w(track->hwndTrack);
        if (!w)
            return FALSE;
        if (!(track->dwFlags & TME_LEAVE))
            return TRUE;
        if (track->dwFlags & TME_CANCEL) {
            w->trackLeave = false;
            return TRUE;
        }
        // Asking while the pointer is elsewhere leaves at once.
        POINT p = CursorPosition();
        w->trackLeave = true;
        if (WindowAtPoint(p, nullptr) != track->hwndTrack) {
            w->trackLeave = false;
            leaveNow = true;
        }
    }
    // Posted after the lock's scope has ended, so the window gets it from its queue and not inside
    // this call.
    if (leaveNow)
        PostMessage(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return TRUE;
}

} // namespace win
