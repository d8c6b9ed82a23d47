// Coordinate mapping between windows and the screen, and finding the window under a point.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

// The point (screen) lies in w's rectangle and window region.
bool Covers(const WmWindow& w, POINT p)
{
    RECT r = ScreenRect(w);
    if (!PtInRect(&r, p))
        return false;
    // The region is relative to the window's top left corner, so with the window at (100, 50) the
    // screen point (110, 70) is looked up as (10, 20). Without a region the rectangle alone
    // decides.
    return !w.region || w.region->contains(p.x - r.left, p.y - r.top);
}

bool Skipped(HWND h, const std::vector<HWND>* skip)
{
    return skip && std::find(skip->begin(), skip->end(), h) != skip->end();
}

// Walks down the tree from w, which must already cover p. The first child in list order that
// qualifies takes the point, and its later siblings are not tried.
HWND Descend(WmWindow& w, POINT p, const std::vector<HWND>* skip)
{
    // A point on the frame belongs to w itself, so children are searched only for points in the
    // client area.
    if (RECT client = ScreenClientRect(w); !PtInRect(&client, p))
        return w.hwnd;
    for (HWND h : w.children) {
        WmWindow* c = Find(h);
        if (!c || c->destroying || Skipped(h, skip) || !(StyleOf(*c) & WS_VISIBLE) || !Covers(*c, p))
            continue;
        // A disabled child hands the point to its parent instead of letting it fall through to a
        // sibling further down the list.
        if (StyleOf(*c) & WS_DISABLED)
            return w.hwnd;
        return Descend(*c, p, skip);
    }
    return w.hwnd;
}

} // namespace

// Takes no lock itself; WindowFromPoint holds the state lock around the call. A disabled top-level
// window is still found, since WS_DISABLED is tested for children alone.
HWND WindowAtPoint(POINT p, const std::vector<HWND>* skip)
{
    for (HWND h : GetState().topLevels) {
        WmWindow* w = Find(h);
        if (!w || w->destroying || Skipped(h, skip) || !(StyleOf(*w) & WS_VISIBLE) || !Covers(*w, p))
            continue;
        return Descend(*w, p, skip);
    }
    return nullptr;
}

} // namespace wm

namespace {

// Screen coordinates of a window's client origin; the desktop's is 0, 0. False for a handle
// that names no window.
bool ClientOriginOf(HWND hwnd, POINT& origin)
{
    if (IsDesktop(hwnd)) {
        origin = POINT{};
        return true;
    }
    LockedWindow w(hwnd);
    if (!w)
        return false;
    origin = ClientOrigin(*w);
    return true;
}

} // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    POINT o;
    if (!point || !ClientOriginOf(hwnd, o))
        return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    POINT o;
    if (!point || !ClientOriginOf(hwnd, o))
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    Lock lock = LockState(); // both origins from one state of the tree
    POINT a{}, b{};
    // A null handle stands for the screen, with origin 0, 0. Zero comes back for a bad handle but
    // also when the two origins coincide.
    if ((from && !ClientOriginOf(from, a)) || (to && !ClientOriginOf(to, b)))
        return 0;
    // With from's client origin at (100, 50) and to's at (30, 20) the shift is (70, 30), and the
    // point (5, 5) becomes (75, 35).
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return int(MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy))));
}

HWND WindowFromPoint(POINT point)
{
    Lock lock = LockState();
    return WindowAtPoint(point, nullptr);
}

// Looks at direct children and goes no deeper. For a parent other than the desktop, a point
// outside its client area gives null; a point that hits no child gives the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    Lock lock = LockState();
    std::vector<HWND> list;
    POINT screen = point;
    if (IsDesktop(parent)) {
        list = GetState().topLevels;
    } else {
        LockedWindow p(parent);
        if (!p)
            return nullptr;
        RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
        if (!(point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom))
            return nullptr;
        POINT o = ClientOrigin(*p);
        screen = POINT{point.x + o.x, point.y + o.y};
        list = p->children;
    }
    for (HWND h : list) {
        WmWindow* c = Find(h);
        if (!c || c->destroying)
            continue;
        DWORD style = StyleOf(h);
        if ((flags & CWP_SKIPINVISIBLE) && !(style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (ExStyleOf(h) & WS_EX_TRANSPARENT))
            continue;
        RECT r = ScreenRect(*c);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom &&
            (!c->region || c->region->contains(screen.x - r.left, screen.y - r.top)))
            return h;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

} // namespace win
