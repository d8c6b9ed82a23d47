// What part of a window the screen shows: its rectangle and window region, cut to every
// ancestor's client area and visible part, minus the siblings above it when it (or an ancestor)
// clips siblings, and minus its children when it clips children. Top-level windows draw into
// surfaces of their own, so they never cut each other.

#include "platform/user/wm/WmInternal.h"

namespace win::wm {

namespace {

RECT OffsetBy(RECT r, POINT d)
{
    return RECT{r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// The window's rectangle and region, in its top-level window's coordinates.
gdi::Region Shape(const WmWindow& w, POINT topOrigin)
{
    POINT o = WindowOrigin(w);
    RECT r = OffsetBy(RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top},
                      POINT{o.x - topOrigin.x, o.y - topOrigin.y});
    gdi::Region shape(r);
    if (w.region) {
        gdi::Region rgn = *w.region;
        rgn.offset(r.left, r.top);
        shape = gdi::Region::combine(shape, rgn, gdi::Region::Op::And);
    }
    return shape;
}

gdi::Region ClientArea(const WmWindow& w, POINT topOrigin)
{
    POINT o = ClientOrigin(w);
    return gdi::Region(RECT{o.x - topOrigin.x, o.y - topOrigin.y, o.x - topOrigin.x + (w.client.right - w.client.left),
                            o.y - topOrigin.y + (w.client.bottom - w.client.top)});
}

bool Shown(const WmWindow& w)
{
    return !w.destroying && (StyleOf(w.hwnd) & WS_VISIBLE);
}

gdi::Region Available(const WmWindow& w, POINT topOrigin, bool clipSiblings)
{
    if (!Shown(w))
        return gdi::Region();
    gdi::Region area = Shape(w, topOrigin);
    WmWindow* parent = Find(w.parent);
    if (!parent)
        return area;
    bool parentClipsSiblings = (StyleOf(parent->hwnd) & WS_CLIPSIBLINGS) != 0;
    gdi::Region inParent = gdi::Region::combine(Available(*parent, topOrigin, parentClipsSiblings),
                                                ClientArea(*parent, topOrigin), gdi::Region::Op::And);
    area = gdi::Region::combine(area, inParent, gdi::Region::Op::And);
    if (clipSiblings && !area.empty()) {
        for (HWND h : parent->children) {
            if (h == w.hwnd)
                break;
            WmWindow* s = Find(h);
            if (s && Shown(*s))
                area = gdi::Region::combine(area, Shape(*s, topOrigin), gdi::Region::Op::Diff);
        }
    }
    return area;
}

} // namespace

gdi::Region VisibleRegion(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings)
{
    WmWindow* top = TopLevelOf(&w);
    if (!top || !IsVisible(w))
        return gdi::Region();
    POINT topOrigin = WindowOrigin(*top);
    gdi::Region area = Available(w, topOrigin, clipSiblings && w.parent);
    if (clientOnly)
        area = gdi::Region::combine(area, ClientArea(w, topOrigin), gdi::Region::Op::And);
    if (clipChildren && !area.empty()) {
        for (HWND h : w.children) {
            WmWindow* c = Find(h);
            if (c && Shown(*c))
                area = gdi::Region::combine(area, Shape(*c, topOrigin), gdi::Region::Op::Diff);
        }
    }
    return area;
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
