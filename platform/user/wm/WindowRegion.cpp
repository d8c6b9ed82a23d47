// Window regions: the shape of a window for painting and for hit testing.

#include "platform/gdi/GdiObject.h"
#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

// Shapes travel between GDI region handles and window records by value here. A handle is looked up
// as a region object and its shape is copied out or overwritten, so nobody keeps a reference into
// that object. SetWindowRgn stores such a copy in the window's record, and GetWindowRgn writes one
// back into the caller's handle.
std::optional<gdi::Region> RegionOf(HRGN rgn)
{
    auto o = gdi::FindAs<gdi::RegionObject>(rgn, gdi::ObjKind::Region);
    if (!o)
        return std::nullopt;
    return o->region;
}

bool StoreRegion(HRGN rgn, const gdi::Region& region)
{
    auto o = gdi::FindAs<gdi::RegionObject>(rgn, gdi::ObjKind::Region);
    if (!o)
        return false;
    o->region = region;
    return true;
}

HRGN MakeRegionHandle(const gdi::Region& region)
{
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    StoreRegion(rgn, region);
    return rgn;
}

} // namespace wm

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    std::optional<gdi::Region> shape;
    if (rgn) {
        // Read before the window is touched: a bad handle changes nothing and is not deleted.
        shape = RegionOf(rgn);
        if (!shape) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
    }
    bool topLevel;
    {
        LockedWindow w(hwnd);
        if (!w)
            return 0;
        topLevel = !w->parent;
        WmWindow* parent = Find(w->parent);
        if (redraw && parent && IsVisible(*w))
            InvalidateParentArea(*parent, w->rect);
        w->region = shape;
        // Kept visible regions were computed from the previous shape, so they must go before
        // repainting.
        ForgetVisibleRegions(*w);
        if (redraw)
            InvalidateLocked(*w, nullptr, kRedrawAll);
    }
    // From here on the window owns the region: the handle goes.
    if (rgn)
        DeleteObject(rgn);
    if (topLevel)
        NotifyWindowsChanged();
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn)
{
    gdi::Region copy;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w || !w->region)
            return ERROR;
        // Copied under the lock, so the caller's handle is written after it is released.
        copy = *w->region;
    }
    if (!StoreRegion(rgn, copy))
        return ERROR;
    return copy.complexity();
}

} // namespace win
