// SetWindowPos, the one way a window moves, changes size, z-order place or visibility, and what
// is built directly on it: MoveWindow, BringWindowToTop, deferred positions; the size and move
// messages; the window and client rectangles.

#include "platform/base/HandleTable.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>
#include <optional>

namespace win {

using namespace wm;

namespace wm {

namespace {

WPARAM SizeType(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    return (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace

void RecalcClient(HWND hwnd)
{
    RECT r;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        r = w->rect;
    }
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd)) {
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
        PlaceWindow(*w, w->rect, r);
    }
}

void SendSizeAndMove(HWND hwnd)
{
    RECT client;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        client = w->client;
        if (!w->parent) {
            POINT o = ClientOrigin(*w);
            client = RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
        }
    }
    SendMessage(hwnd, WM_SIZE, SizeType(hwnd),
                MAKELPARAM(WORD(client.right - client.left), WORD(client.bottom - client.top)));
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(SHORT(client.left)), WORD(SHORT(client.top))));
}

} // namespace wm

namespace {

// One SetWindowPos as it goes: the request (which WM_WINDOWPOSCHANGING may amend), the
// rectangles before and after, and what really changed.
struct PosChange
{
    WINDOWPOS wp{};
    RECT oldRect{};
    RECT oldClient{};
    bool wasVisible = false;
    bool topLevel = false;
    RECT newRect{};
    RECT newClient{};
    bool moved = false;
    bool sized = false;
    bool zchanged = false;
    bool shown = false;
    bool hidden = false;
};

// SWP_NOMOVE and SWP_NOSIZE keep the window's position and size, whatever the numbers say.
void KeepPositionAndSize(WINDOWPOS& wp, const RECT& old)
{
    if (wp.flags & SWP_NOMOVE) {
        wp.x = old.left;
        wp.y = old.top;
    }
    if (wp.flags & SWP_NOSIZE) {
        wp.cx = old.right - old.left;
        wp.cy = old.bottom - old.top;
    }
}

// The request read against the window as it is: a z-order place, a show or a hide that the
// window already has is no change. Empty for a handle that names no window.
std::optional<PosChange> ReadPosRequest(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    LockedWindow w(hwnd);
    if (!w)
        return std::nullopt;
    PosChange c;
    c.oldRect = w->rect;
    c.oldClient = w->client;
    c.wasVisible = (StyleOf(hwnd) & WS_VISIBLE) != 0;
    c.topLevel = !w->parent;
    if (!(flags & SWP_NOZORDER) && HoldsZOrderPlace(*w, insertAfter))
        flags |= SWP_NOZORDER;
    if ((flags & SWP_SHOWWINDOW) && c.wasVisible)
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !c.wasVisible)
        flags &= ~SWP_HIDEWINDOW;
    c.wp = WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags};
    KeepPositionAndSize(c.wp, c.oldRect);
    c.wp.cx = std::max(c.wp.cx, 0);
    c.wp.cy = std::max(c.wp.cy, 0);
    return c;
}

// Nothing to move, size, reorder, show, hide, reframe or activate: no message is sent.
bool ChangesNothing(const PosChange& c)
{
    const WINDOWPOS& wp = c.wp;
    bool sizeDiffers = wp.cx != c.oldRect.right - c.oldRect.left || wp.cy != c.oldRect.bottom - c.oldRect.top;
    bool posDiffers = wp.x != c.oldRect.left || wp.y != c.oldRect.top;
    return !sizeDiffers && !posDiffers && (wp.flags & SWP_NOZORDER) &&
           !(wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) &&
           ((wp.flags & SWP_NOACTIVATE) || !c.topLevel);
}

// WM_WINDOWPOSCHANGING lets the window amend the request. False when the window went.
bool SendPosChanging(HWND hwnd, PosChange& c)
{
    if (!(c.wp.flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&c.wp));
        if (!IsWindow(hwnd))
            return false;
    }
    KeepPositionAndSize(c.wp, c.oldRect);
    return true;
}

// The new window rectangle, and the client rectangle that WM_NCCALCSIZE makes of it when the
// size or the frame changes (else the old one, moved along).
void CalcNewRects(HWND hwnd, PosChange& c)
{
    const WINDOWPOS& wp = c.wp;
    const RECT& old = c.oldRect;
    c.newRect = RECT{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    c.moved = c.newRect.left != old.left || c.newRect.top != old.top;
    c.sized = (c.newRect.right - c.newRect.left) != (old.right - old.left) ||
              (c.newRect.bottom - c.newRect.top) != (old.bottom - old.top);
    if (!c.sized && !(wp.flags & SWP_FRAMECHANGED)) {
        c.newClient = c.oldClient;
        OffsetRect(&c.newClient, c.newRect.left - old.left, c.newRect.top - old.top);
        return;
    }
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = c.newRect;
    params.rgrc[1] = old;
    params.rgrc[2] = c.oldClient;
    params.lppos = &c.wp;
    {
        // WM_NCCALCSIZE sees the new rectangle, as GetWindowRect does from inside it.
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd))
            PlaceWindow(*w, c.newRect, w->client);
    }
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    c.newClient = params.rgrc[0];
    c.newClient.right = std::max(c.newClient.right, c.newClient.left);
    c.newClient.bottom = std::max(c.newClient.bottom, c.newClient.top);
}

// WS_VISIBLE as SWP_SHOWWINDOW or SWP_HIDEWINDOW asks.
void ApplyVisibility(HWND hwnd, PosChange& c)
{
    DWORD style = StyleOf(hwnd);
    if ((c.wp.flags & SWP_SHOWWINDOW) && !(style & WS_VISIBLE)) {
        SetWindowLong(hwnd, GWL_STYLE, LONG(style | WS_VISIBLE));
        c.shown = true;
    } else if ((c.wp.flags & SWP_HIDEWINDOW) && (style & WS_VISIBLE)) {
        SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~WS_VISIBLE));
        c.hidden = true;
    }
}

// What the change leaves to paint (locked). A child uncovers its parent where it stood and is
// painted anew where it stands; a top-level window draws into a surface of its own, so moving
// it or changing its place in the z-order leaves its pixels as they are.
void InvalidateAfterPosChange(WmWindow& w, const PosChange& c)
{
    bool nowVisible = IsVisible(w);
    bool framed = (c.wp.flags & SWP_FRAMECHANGED) != 0;
    if (c.topLevel) {
        if (nowVisible && (c.shown || c.sized || framed))
            InvalidateLocked(w, nullptr, kRedrawAll);
        return;
    }
    if (c.wp.flags & SWP_NOREDRAW)
        return;
    WmWindow* parent = Find(w.parent);
    if (parent && IsVisible(*parent) && c.wasVisible && (c.hidden || c.moved || c.sized))
        InvalidateParentArea(*parent, c.oldRect);
    if (nowVisible && (c.shown || c.moved || c.sized || c.zchanged || framed))
        InvalidateLocked(w, nullptr, kRedrawAll);
}

// Stores the new rectangles, z-order place and visibility, and invalidates what they change.
// False when the window went meanwhile.
bool ApplyPosChange(HWND hwnd, PosChange& c)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (!w)
        return false;
    PlaceWindow(*w, c.newRect, c.newClient);
    if (!(StyleOf(hwnd) & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normal = c.newRect;
    if (!(c.wp.flags & SWP_NOZORDER)) {
        ZOrderInsert(*w, c.wp.hwndInsertAfter);
        c.zchanged = true;
    }
    ApplyVisibility(hwnd, c);
    InvalidateAfterPosChange(*w, c);
    if (c.hidden) {
        // A hidden window owes nothing until it shows again.
        w->update = gdi::Region();
        w->ncPaint = w->internalPaint = false;
        NotePaintState(*w);
    }
    return true;
}

// A top-level window that is shown, not minimised, becomes active unless SWP_NOACTIVATE.
void ActivateIfAsked(HWND hwnd, const PosChange& c)
{
    if (c.topLevel && !(c.wp.flags & SWP_NOACTIVATE) && !c.hidden && (StyleOf(hwnd) & WS_VISIBLE) &&
        !(StyleOf(hwnd) & WS_MINIMIZE) && GetActiveWindow() != hwnd)
        Activate(hwnd, WA_ACTIVE);
}

// WM_WINDOWPOSCHANGED tells what was done: the flags say what did not change.
void SendPosChanged(HWND hwnd, PosChange& c)
{
    WINDOWPOS& wp = c.wp;
    if (!c.moved)
        wp.flags |= SWP_NOMOVE;
    if (!c.sized)
        wp.flags |= SWP_NOSIZE;
    if (!c.zchanged)
        wp.flags |= SWP_NOZORDER;
    wp.x = c.newRect.left;
    wp.y = c.newRect.top;
    wp.cx = c.newRect.right - c.newRect.left;
    wp.cy = c.newRect.bottom - c.newRect.top;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

// A hidden window gives up activation and focus once it has heard that it is hidden.
void PassOnActivationAndFocus(HWND hwnd, const PosChange& c)
{
    if (GetActiveWindow() == hwnd)
        Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
    HWND focus = GetFocus();
    if (focus && (focus == hwnd || IsChild(hwnd, focus)))
        SetFocus(c.topLevel ? nullptr : GetAncestor(hwnd, GA_PARENT));
}

// The rectangle the desktop answers for both its window and its client rectangle.
RECT ScreenRectangle()
{
    Lock lock = LockState();
    return RECT{0, 0, GetState().screen.cx, GetState().screen.cy};
}

// GetWindowRect and GetClientRect: the desktop is the screen; a window answers what `of`
// reads from its record.
BOOL QueryRect(HWND hwnd, LPRECT rect, RECT (*of)(const WmWindow&))
{
    if (!rect)
        return FALSE;
    if (IsDesktop(hwnd)) {
        *rect = ScreenRectangle();
        return TRUE;
    }
    LockedWindow w(hwnd);
    if (!w)
        return FALSE;
    *rect = of(*w);
    return TRUE;
}

RECT ClientSize(const WmWindow& w)
{
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

} // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    std::optional<PosChange> change = ReadPosRequest(hwnd, insertAfter, x, y, cx, cy, flags);
    if (!change)
        return FALSE;
    PosChange& c = *change;
    if (ChangesNothing(c))
        return TRUE;
    if (!SendPosChanging(hwnd, c))
        return FALSE;
    CalcNewRects(hwnd, c);
    if (!ApplyPosChange(hwnd, c))
        return FALSE;
    if (c.topLevel)
        NotifyWindowsChanged();
    ActivateIfAsked(hwnd, c);
    SendPosChanged(hwnd, c);
    if (c.hidden)
        PassOnActivationAndFocus(hwnd, c);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

HandleTable<std::vector<WINDOWPOS>>& DeferTable()
{
    static auto* table = new HandleTable<std::vector<WINDOWPOS>>;
    return *table;
}

} // namespace

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_shared<std::vector<WINDOWPOS>>();
    list->reserve(size_t(std::min(count, 1024)));
    return reinterpret_cast<HDWP>(DeferTable().add(list));
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto list = DeferTable().find(reinterpret_cast<uintptr_t>(info));
    if (!list || !IsWindow(hwnd)) {
        SetLastError(list ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    for (WINDOWPOS& p : *list) {
        if (p.hwnd == hwnd) {
            p = WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags};
            return info;
        }
    }
    list->push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return info;
}

BOOL EndDeferWindowPos(HDWP info)
{
    auto list = DeferTable().remove(reinterpret_cast<uintptr_t>(info));
    if (!list) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (const WINDOWPOS& p : *list)
        if (IsWindow(p.hwnd))
            SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    return QueryRect(hwnd, rect, ScreenRect);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    return QueryRect(hwnd, rect, ClientSize);
}

} // namespace win
