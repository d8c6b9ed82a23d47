#pragma once
// The window manager's records: one per window (tree links, z-order, rectangles, update
// region, window region, menu and scroll bars) and the process-wide state (top-level z-order,
// active, focus and capture windows, the update lock). Everything here is guarded by one
// recursive mutex; no window procedure is ever called while it is held, so code takes what it
// needs under the lock, lets go, and then sends its messages.

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/user/wm/WinUserWm.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace win::wm {

struct ScrollBarState
{
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
    bool shown = false;        // the bar takes room in the non-client area
    bool keepDisabled = false; // SIF_DISABLENOSCROLL kept a useless bar shown, disabled
    UINT disabledArrows = 0;   // ESB_ flags
};

struct WmWindow
{
    HWND hwnd = nullptr;
    DWORD thread = 0;
    bool messageOnly = false;
    HWND parent = nullptr;       // null: a top-level window
    HWND owner = nullptr;        // top-level windows only
    DWORD style = 0;             // the message core's style, copied on every change (StyleChanged)
    std::vector<HWND> children;  // z-order, top first
    RECT rect{};                 // window rectangle: parent client coordinates (top-level: screen)
    RECT client{};               // client rectangle, same coordinates
    gdi::Region update;          // client coordinates
    bool erase = false;          // WM_ERASEBKGND owed at the next BeginPaint
    bool ncPaint = false;        // WM_NCPAINT owed
    bool internalPaint = false;  // WM_PAINT owed without an update region
    bool paintCounted = false;   // counted in State::paintPending, listed in State::owing
    size_t owingIndex = 0;       // its place in State::owing while counted
    bool painting = false;       // between BeginPaint and EndPaint
    std::optional<gdi::Region> region; // window region, window coordinates
    HMENU menu = nullptr;        // menu bar of a top-level window
    HMENU sysMenu = nullptr;     // the window's own copy of the system menu
    ScrollBarState hbar, vbar;
    ScrollBarState ctl; // a scroll-bar control's own bar (SB_CTL)
    bool destroying = false;
    bool ncActive = false;       // the caption is drawn active
    bool redrawOff = false;      // WM_SETREDRAW FALSE
    bool lockTouched = false;    // drawn into while its painting was held by LockWindowUpdate
    RECT normal{};               // restored rectangle while minimised or maximised
    POINT minPos{-1, -1};
    POINT maxPos{-1, -1};
    bool restoreMaximized = false; // a minimised window that was maximised before
    std::shared_ptr<gdi::Surface> surface; // top-level windows: what the window shows
    HDC ownDC = nullptr;         // CS_OWNDC
    bool trackLeave = false;     // TrackMouseEvent TME_LEAVE
    int hitOfLastMove = HTNOWHERE;
    HWND lastActivePopup = nullptr;
    HICON iconBig = nullptr;     // WM_SETICON
    HICON iconSmall = nullptr;
    HFONT font = nullptr;        // WM_SETFONT kept for WM_GETFONT
    bool noActivate = false;     // menu windows never become active
    bool acceptsText = false;    // DragAcceptText: text dropped from other programs
    int pendingShow = -1;        // ShowWindow command owed when creation ends (WS_VISIBLE given)
    // What VisibleRegion computed, one entry per set of its flags; forgotten by
    // ForgetVisibleRegions whenever something that shapes it changes.
    struct KeptRegion
    {
        uint8_t key;
        gdi::Region region;
    };
    std::vector<KeptRegion> visibleKept;
};

struct State
{
    std::recursive_mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<WmWindow>> windows;
    std::vector<HWND> topLevels; // z-order, top first
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND locked = nullptr;       // LockWindowUpdate
    SIZE screen{1024, 768};
    std::atomic<int> paintPending{0}; // windows that owe WM_PAINT
    std::vector<WmWindow*> owing;     // those windows, in no order
    int cascade = 0;             // CW_USEDEFAULT positions
};

State& GetState();
using Lock = std::unique_lock<std::recursive_mutex>;
inline Lock LockState()
{
    return Lock(GetState().mutex);
}

// The record of a window (caller holds the lock); null for unknown, message-only and stale
// handles.
WmWindow* Find(HWND hwnd);
std::shared_ptr<WmWindow> FindShared(HWND hwnd);

// The window an entry point was handed, found under the state lock, which it holds for as long
// as it lives (the lock is recursive, so a caller may already hold it). Empty, with
// ERROR_INVALID_WINDOW_HANDLE as the last error, when the handle names no window here.
//
//     LockedWindow w(hwnd);
//     if (!w)
//         return FALSE;
//     *rect = ScreenRect(*w);
class LockedWindow
{
public:
    explicit LockedWindow(HWND hwnd);
    explicit operator bool() const { return m_window != nullptr; }
    WmWindow& operator*() const { return *m_window; }
    WmWindow* operator->() const { return m_window; }
    WmWindow* get() const { return m_window; }

private:
    Lock m_lock;
    WmWindow* m_window;
};
// The desktop pseudo-window's handle.
HWND DesktopHandle();
inline bool IsDesktop(HWND hwnd)
{
    return hwnd && hwnd == DesktopHandle();
}

// Window styles, read from the message core.
DWORD StyleOf(HWND hwnd);
// The style of a window at hand, from its copy: no look-up in the core's table (locked).
inline DWORD StyleOf(const WmWindow& w)
{
    return w.style;
}
DWORD ExStyleOf(HWND hwnd);
UINT ClassStyleOf(HWND hwnd);

// Geometry (caller holds the lock).
POINT ClientOrigin(const WmWindow& w);  // screen coordinates of the client's top-left corner
POINT WindowOrigin(const WmWindow& w);  // screen coordinates of the window's top-left corner
RECT ScreenRect(const WmWindow& w);
RECT ScreenClientRect(const WmWindow& w);
WmWindow* TopLevelOf(WmWindow* w);
// Visible: WS_VISIBLE on the window and all its ancestors.
bool IsVisible(const WmWindow& w);
bool IsEnabled(const WmWindow& w); // WS_DISABLED clear on the window and its ancestors
// Siblings list that holds w (parent's children or the top-level list).
std::vector<HWND>& SiblingList(const WmWindow& w);

// Keeps State::paintPending in step with a window's paint flags (caller holds the lock); wakes
// the window's thread when it starts owing WM_PAINT.
void NotePaintState(WmWindow& w);
bool OwesPaint(const WmWindow& w);

// The top-level window's surface, made or resized to its window rectangle.
std::shared_ptr<gdi::Surface> SurfaceOf(WmWindow& top);

} // namespace win::wm
