// What part of a window the screen shows: its rectangle and window region, cut to every
// ancestor's client area and visible part, minus the siblings above it when it (or an ancestor)
// clips siblings, and minus its children when it clips children. Top-level windows draw into
// surfaces of their own, so they never cut each other.
//
// Every paint asks for it, and computing it looks at every sibling above the window, so each
// window keeps what it computed, per set of flags, and builds on its parent's kept area. What
// changes a window's shape, place, z-order or visibility forgets the regions of the windows it
// can reach: its own and its descendants', its parent's areas without children, and those of
// the siblings below that overlap it.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win::wm {

namespace {

RECT OffsetBy(RECT r, POINT d)
{
    return RECT{r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// The rectangle and region of a window whose parent's client area lies at `parentOrigin`, in
// its top-level window's coordinates.
gdi::Region ShapeAt(const WmWindow& w, POINT parentOrigin)
{
    RECT r = OffsetBy(w.rect, parentOrigin);
    gdi::Region shape(r);
    if (w.region) {
        gdi::Region rgn = *w.region;
        rgn.offset(r.left, r.top);
        shape.combineWith(rgn, gdi::Region::Op::And);
    }
    return shape;
}

// Where the children of w have their origin, in w's top-level window's coordinates.
POINT ChildOrigin(const WmWindow& w, POINT topOrigin)
{
    POINT o = ClientOrigin(w);
    return POINT{o.x - topOrigin.x, o.y - topOrigin.y};
}

// The window's rectangle and region, in its top-level window's coordinates.
gdi::Region Shape(const WmWindow& w, POINT topOrigin)
{
    WmWindow* parent = Find(w.parent);
    return ShapeAt(w, parent ? ChildOrigin(*parent, topOrigin) : POINT{-topOrigin.x, -topOrigin.y});
}

gdi::Region ClientArea(const WmWindow& w, POINT topOrigin)
{
    POINT o = ClientOrigin(w);
    return gdi::Region(RECT{o.x - topOrigin.x, o.y - topOrigin.y, o.x - topOrigin.x + (w.client.right - w.client.left),
                            o.y - topOrigin.y + (w.client.bottom - w.client.top)});
}

bool Shown(const WmWindow& w)
{
    return !w.destroying && (StyleOf(w) & WS_VISIBLE);
}

bool ClipsSiblings(const WmWindow& w)
{
    return (StyleOf(w) & WS_CLIPSIBLINGS) != 0;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Takes away the shapes of the shown children of `parent` above `stop` (all of them when stop
// is null). Children outside the area's bounds are passed by without region arithmetic.
void CutShown(gdi::Region& area, const WmWindow& parent, HWND stop, POINT topOrigin)
{
    POINT origin = ChildOrigin(parent, topOrigin);
    for (HWND h : parent.children) {
        if (h == stop || area.empty())
            break;
        WmWindow* s = Find(h);
        if (!s || !Shown(*s))
            continue;
        RECT bounds = area.bounds();
        if (Overlap(OffsetBy(s->rect, origin), bounds))
            area.combineWith(ShapeAt(*s, origin), gdi::Region::Op::Diff);
    }
}

// The shape of a child cut to what its parent's client area shows (parentArea), and by the
// shown siblings above it when it clips siblings.
gdi::Region ShapeWithin(const WmWindow& w, const WmWindow& parent, const gdi::Region& parentArea,
                        POINT topOrigin, bool clipSiblings)
{
    gdi::Region area = Shape(w, topOrigin);
    area.combineWith(parentArea, gdi::Region::Op::And);
    if (clipSiblings)
        CutShown(area, parent, w.hwnd, topOrigin);
    return area;
}

gdi::Region Available(const WmWindow& w, POINT topOrigin, bool clipSiblings)
{
    if (!Shown(w))
        return gdi::Region();
    WmWindow* parent = Find(w.parent);
    if (!parent)
        return Shape(w, topOrigin);
    gdi::Region inParent = gdi::Region::combine(Available(*parent, topOrigin, ClipsSiblings(*parent)),
                                                ClientArea(*parent, topOrigin), gdi::Region::Op::And);
    return ShapeWithin(w, *parent, inParent, topOrigin, clipSiblings);
}

// The kept entries are told apart by the three flags.
uint8_t KeyOf(bool clientOnly, bool clipChildren, bool clipSiblings)
{
    return uint8_t((clientOnly ? 1 : 0) | (clipChildren ? 2 : 0) | (clipSiblings ? 4 : 0));
}
constexpr uint8_t kClipChildrenKey = 2;

// The visible region built from the window's and its parent's kept areas; only the sibling
// cut of the window itself is done again.
gdi::Region Compute(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings)
{
    WmWindow* top = TopLevelOf(&w);
    if (!top || !IsVisible(w))
        return gdi::Region();
    POINT topOrigin = WindowOrigin(*top);
    if (clientOnly || clipChildren) {
        gdi::Region area = VisibleRegion(w, false, false, clipSiblings);
        if (clientOnly)
            area.combineWith(ClientArea(w, topOrigin), gdi::Region::Op::And);
        if (clipChildren)
            CutShown(area, w, nullptr, topOrigin);
        return area;
    }
    if (!Shown(w))
        return gdi::Region();
    WmWindow* parent = Find(w.parent);
    if (!parent)
        return Shape(w, topOrigin);
    return ShapeWithin(w, *parent, VisibleRegion(*parent, true, false, ClipsSiblings(*parent)), topOrigin,
                       clipSiblings);
}

void ForgetTree(WmWindow& w)
{
    w.visibleKept.clear();
    for (HWND h : w.children)
        if (WmWindow* c = Find(h))
            ForgetTree(*c);
}

// The same window and client sizes, the client at the same place in the window.
bool SameShape(const RECT& rect, const RECT& client, const RECT& oldRect, const RECT& oldClient)
{
    RECT a = rect, b = oldRect, ca = client, cb = oldClient;
    OffsetRect(&a, -rect.left, -rect.top);
    OffsetRect(&ca, -rect.left, -rect.top);
    OffsetRect(&b, -oldRect.left, -oldRect.top);
    OffsetRect(&cb, -oldRect.left, -oldRect.top);
    return EqualRect(&a, &b) && EqualRect(&ca, &cb);
}

} // namespace

gdi::Region FreshVisibleRegion(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings)
{
    WmWindow* top = TopLevelOf(&w);
    if (!top || !IsVisible(w))
        return gdi::Region();
    POINT topOrigin = WindowOrigin(*top);
    gdi::Region area = Available(w, topOrigin, clipSiblings && w.parent);
    if (clientOnly)
        area.combineWith(ClientArea(w, topOrigin), gdi::Region::Op::And);
    if (clipChildren)
        CutShown(area, w, nullptr, topOrigin);
    return area;
}

const gdi::Region& VisibleRegion(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings)
{
    uint8_t key = KeyOf(clientOnly, clipChildren, clipSiblings && w.parent);
    for (const WmWindow::KeptRegion& kept : w.visibleKept)
        if (kept.key == key)
            return kept.region;
    gdi::Region area = Compute(w, clientOnly, clipChildren, clipSiblings && w.parent);
    w.visibleKept.push_back({key, std::move(area)});
    return w.visibleKept.back().region;
}

void ForgetVisibleRegions(WmWindow& w)
{
    ForgetTree(w);
    WmWindow* parent = Find(w.parent);
    if (!parent)
        return;
    std::erase_if(parent->visibleKept, [](const WmWindow::KeptRegion& k) { return k.key & kClipChildrenKey; });
    const std::vector<HWND>& siblings = parent->children;
    auto below = std::find(siblings.begin(), siblings.end(), w.hwnd);
    if (below == siblings.end())
        return;
    for (++below; below != siblings.end(); ++below)
        if (WmWindow* s = Find(*below); s && Overlap(s->rect, w.rect))
            ForgetTree(*s);
}

void PlaceWindow(WmWindow& w, const RECT& rect, const RECT& client)
{
    if (EqualRect(&rect, &w.rect) && EqualRect(&client, &w.client))
        return;
    // Regions are kept in top-level coordinates: a top-level window that only moves keeps them.
    if (!w.parent && SameShape(rect, client, w.rect, w.client)) {
        w.rect = rect;
        w.client = client;
        return;
    }
    ForgetVisibleRegions(w);
    w.rect = rect;
    w.client = client;
    ForgetVisibleRegions(w);
}

bool IsPaintHeld(const WmWindow& w)
{
    HWND locked = GetState().locked;
    if (!locked)
        return false;
    if (IsDesktop(locked))
        return true;
    for (const WmWindow* p = &w; p; p = Find(p->parent))
        if (p->hwnd == locked)
            return true;
    return false;
}

} // namespace win::wm
