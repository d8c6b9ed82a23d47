// Device contexts of windows: they draw into the top-level window's surface, at the window's
// (or its client area's) place, limited to what the screen shows of it. A null window gives
// the screen context, whose drawing lies over every window (the presenter combines it).

#include "platform/gdi/DeviceContext.h"
#include "platform/user/wm/WmInternal.h"

#include <unordered_map>

namespace win {

using namespace wm;

namespace {

// Hands out drawing contexts for windows and records, in one table keyed by HDC, which window each
// belongs to and whether that window keeps it. GetDC and GetWindowDC turn window and class styles
// into flags; GetDCEx then finds the origin inside the top-level surface, works out the visible
// region and creates or reuses a context. ReleaseDC goes by the table's record, deleting the
// context unless its window keeps it, and reports the drawing through NotifyPainted.
struct DcRecord
{
    HWND hwnd;
    bool own;
};

// Allocated once and not deleted, so the table stays usable while other static objects are being
// destroyed.
std::unordered_map<HDC, DcRecord>& DcTable()
{
    static auto* table = new std::unordered_map<HDC, DcRecord>;
    return *table;
}

} // namespace

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    if (!hwnd || IsDesktop(hwnd)) {
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        Lock lock = LockState();
        DcTable()[dc] = DcRecord{nullptr, false};
        return dc;
    }
    std::optional<gdi::Region> extra;
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)))
        extra = RegionOf(clip);
    LockedWindow w(hwnd);
    if (!w)
        return nullptr;
    WmWindow* top = TopLevelOf(w.get());
    std::shared_ptr<gdi::Surface> surface = SurfaceOf(*top);
    bool window = (flags & DCX_WINDOW) != 0;
    POINT topOrigin = WindowOrigin(*top);
    POINT at = window ? WindowOrigin(*w) : ClientOrigin(*w);
    // A child's client area at (130,150) in a top-level window at (100,100) gives the origin
    // (30,50) in the shared surface.
    POINT origin{at.x - topOrigin.x, at.y - topOrigin.y};
    gdi::Region visible;
    WmWindow* parent = Find(w->parent);
    // The parent's region replaces the window's own, so drawing may spill over the child's edges;
    // the origin stays the child's.
    if ((flags & DCX_PARENTCLIP) && parent && !window) {
        visible = VisibleRegion(*parent, true, false, (StyleOf(*parent) & WS_CLIPSIBLINGS) != 0);
    } else {
        visible = VisibleRegion(*w, !window, (flags & DCX_CLIPCHILDREN) != 0, (flags & DCX_CLIPSIBLINGS) != 0);
    }
    if (extra) {
        gdi::Region r = *extra;
        // The clip counts from the context's origin but visible counts from the surface's, so it
        // is shifted before the two combine; the result is shifted back below.
        r.offset(origin.x, origin.y);
        visible = gdi::Region::combine(visible, r, (flags & DCX_INTERSECTRGN) ? gdi::Region::Op::And
                                                                              : gdi::Region::Op::Diff);
    }
    // While painting is held the context gets an empty region, so its drawing reaches nothing, and
    // lockTouched records that someone asked.
    if (IsPaintHeld(*w) && !(flags & DCX_LOCKWINDOWUPDATE)) {
        visible = gdi::Region();
        w->lockTouched = true;
    }
    visible.offset(-origin.x, -origin.y);
    // A window context is not kept, even for a CS_OWNDC class, because the kept one serves the
    // client area.
    bool own = (ClassStyleOf(hwnd) & CS_OWNDC) && !window && !(flags & DCX_CACHE);
    if (own && w->ownDC) {
        gdi::SetDCSurfaceOrigin(w->ownDC, origin, &visible);
        // The own context keeps its attributes; only where it draws follows the window.
        if (auto dc = gdi::FindDC(w->ownDC))
            dc->surface = surface;
        gdi::SetDCSurfaceOrigin(w->ownDC, origin, &visible);
        return w->ownDC;
    }
    HDC dc = gdi::CreateDCForSurface(surface, origin, &visible);
    if (!dc)
        return nullptr;
    if (own)
        w->ownDC = dc;
    DcTable()[dc] = DcRecord{hwnd, own};
    return dc;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd || IsDesktop(hwnd))
        return GetDCEx(hwnd, nullptr, 0);
    DWORD style = StyleOf(hwnd);
    DWORD flags = ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0) | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
    if (ClassStyleOf(hwnd) & CS_PARENTDC)
        flags |= DCX_PARENTCLIP;
    return GetDCEx(hwnd, nullptr, flags);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd || IsDesktop(hwnd))
        return GetDCEx(hwnd, nullptr, 0);
    DWORD style = StyleOf(hwnd);
    // DCX_CACHE asks for a fresh context, which ReleaseDC deletes.
    return GetDCEx(hwnd, nullptr,
                   DCX_WINDOW | DCX_CACHE | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0) |
                       ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0));
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    HWND owner = nullptr;
    {
        Lock lock = LockState();
        auto it = DcTable().find(hdc);
        if (it == DcTable().end())
            return 0;
        owner = it->second.hwnd;
        // A kept context survives its release, and its record stays for the next GetDC.
        if (it->second.own) {
            WmWindow* w = Find(owner);
            if (w && w->ownDC == hdc) {
                NotifyPainted(owner);
                return 1;
            }
        }
        DcTable().erase(it);
    }
    (void)hwnd;
    DeleteDC(hdc);
    if (owner)
        NotifyPainted(owner);
    else
        NotifyPainted(nullptr);
    return 1;
}

HWND WindowFromDC(HDC hdc)
{
    Lock lock = LockState();
    auto it = DcTable().find(hdc);
    return it == DcTable().end() ? nullptr : it->second.hwnd;
}

} // namespace win
