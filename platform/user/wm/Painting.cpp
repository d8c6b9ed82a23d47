// Update regions and the paint cycle: invalidating and validating, WM_PAINT owed by a window,
// BeginPaint / EndPaint with WM_NCPAINT and WM_ERASEBKGND, UpdateWindow and RedrawWindow,
// scrolling a client area, and holding painting with LockWindowUpdate.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

// Update regions are kept in client coordinates, so the full client area starts at (0, 0) here,
// whatever the window's position.
RECT ClientLocal(const WmWindow& w)
{
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children are included only if the window
// does not clip them, because then its own drawing goes over them.
bool IncludeChildren(const WmWindow& w, UINT flags)
{
    if (flags & RDW_ALLCHILDREN)
        return true;
    if (flags & RDW_NOCHILDREN)
        return false;
    return !(StyleOf(w) & WS_CLIPCHILDREN);
}

bool ShownAndAlive(const WmWindow& w)
{
    return !w.destroying && (StyleOf(w) & WS_VISIBLE);
}

// The first window of the thread in paint order (top-level z-order, each window before its
// children) that owes a paint it can take now.
HWND SearchTree(DWORD thread, const std::vector<HWND>& list)
{
    for (HWND h : list) {
        // A hidden or dying window is skipped with its whole subtree. One that owes nothing, is
        // held or belongs to another thread still has its children searched.
        WmWindow* w = Find(h);
        if (!w || !ShownAndAlive(*w))
            continue;
        if (w->thread == thread && OwesPaint(*w) && !IsPaintHeld(*w) && !w->painting)
            return h;
        if (HWND c = SearchTree(thread, w->children))
            return c;
    }
    return nullptr;
}

// What the search in paint order asks of a window it would hand out: it and its ancestors
// shown and alive, and a paint owed that is not held back.
bool PaintableNow(const WmWindow& w)
{
    // The window's own state is tested first; the walk up the ancestors is made only for a real
    // candidate.
    if (!OwesPaint(w) || IsPaintHeld(w) || w.painting)
        return false;
    const WmWindow* p = &w;
    // Each step checks that the parent still exists before moving to it, so p is never null in the
    // loop condition.
    for (; p->parent; p = Find(p->parent))
        if (!ShownAndAlive(*p) || !Find(p->parent))
            return false;
    return ShownAndAlive(*p);
}

} // namespace

// The one place where redraw flags change a window's paint state; the lock must already be held.
// rgn is in client coordinates, null meaning the whole client area. Invalidating comes before
// validating, so with both flags set the validation has the last word.
void InvalidateLocked(WmWindow& w, const gdi::Region* rgn, UINT flags)
{
    // A window that cannot be seen records nothing, and neither do its children.
    if (w.destroying || !IsVisible(w))
        return;
    gdi::Region whole(ClientLocal(w));
    gdi::Region area = rgn ? gdi::Region::combine(*rgn, whole, gdi::Region::Op::And) : whole;
    if (flags & RDW_INVALIDATE) {
        // An area that misses the client leaves the update region and the erase flag alone; the
        // frame below may still be marked.
        if (!area.empty()) {
            w.update.combineWith(area, gdi::Region::Op::Or);
            if (flags & RDW_ERASE)
                w.erase = true;
        }
        if (flags & RDW_FRAME)
            w.ncPaint = true;
        // Remembers that something changed while painting was held, so that LockWindowUpdate
        // redraws this window when it lets go.
        if (IsPaintHeld(w))
            w.lockTouched = true;
    }
    // Asks for a paint even with an empty update region; BeginPaint then reports an empty
    // rectangle.
    if (flags & RDW_INTERNALPAINT)
        w.internalPaint = true;
    if (flags & RDW_VALIDATE) {
        // A given region is cut out of what is owed; without one the whole debt is dropped. Once
        // nothing remains there is nothing to erase either.
        w.update = rgn ? gdi::Region::combine(w.update, area, gdi::Region::Op::Diff) : gdi::Region();
        if (w.update.empty())
            w.erase = false;
        if ((flags & RDW_NOFRAME) || (!rgn && (flags & RDW_FRAME)))
            w.ncPaint = false;
    }
    if (flags & RDW_NOERASE)
        w.erase = false;
    if (flags & RDW_NOINTERNALPAINT)
        w.internalPaint = false;
    // Called once region and flags are settled, so it sees the final state of this window before
    // the children are handled.
    NotePaintState(w);
    if (!IncludeChildren(w, flags))
        return;
    for (HWND h : w.children) {
        WmWindow* c = Find(h);
        if (!c || c->destroying || !(StyleOf(*c) & WS_VISIBLE))
            continue;
        // The frame flag is not handed down as it is: whether a child's frame needs drawing is
        // decided for each child.
        UINT childFlags = flags & ~RDW_FRAME;
        if (!rgn) {
            // The whole window: every child whole, frame and all, with no share to work out.
            if (flags & RDW_INVALIDATE)
                childFlags |= RDW_FRAME;
            InvalidateLocked(*c, nullptr, childFlags);
            continue;
        }
        // The child's share, in its client coordinates; its frame when the area reaches it.
        gdi::Region inWindow = area;
        // From the parent's client coordinates to the child's window coordinates. For a child at
        // (10, 10, 110, 60) with its client at (12, 12, 108, 58), an area (0, 0, 50, 11) becomes
        // (-10, -10, 40, 1) and is then clipped to (0, 0, 40, 1).
        inWindow.offset(-c->rect.left, -c->rect.top);
        RECT frame{0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top};
        inWindow = gdi::Region::combine(inWindow, gdi::Region(frame), gdi::Region::Op::And);
        if (inWindow.empty())
            continue;
        gdi::Region inClient = inWindow;
        // From the child's window to its client coordinates: the example moves on to (-2, -2, 38,
        // -1). That misses the client, so the recursive call adds no update area and marks only
        // the frame.
        inClient.offset(c->rect.left - c->client.left, c->rect.top - c->client.top);
        RECT cl{c->client.left - c->rect.left, c->client.top - c->rect.top, c->client.right - c->rect.left,
                c->client.bottom - c->rect.top};
        bool reachesFrame = !gdi::Region::combine(inWindow, gdi::Region(cl), gdi::Region::Op::Diff).empty();
        // Any part of the share outside the child's client rectangle lies on its frame, so the
        // frame is drawn again.
        if ((flags & RDW_INVALIDATE) && reachesFrame)
            childFlags |= RDW_FRAME;
        InvalidateLocked(*c, &inClient, childFlags);
    }
}

void InvalidateParentArea(WmWindow& parent, const RECT& area)
{
    gdi::Region r(area);
    // The area is in the parent's client coordinates. RDW_ALLCHILDREN is needed so that children
    // under it are repainted even when the parent clips them.
    InvalidateLocked(parent, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Picks the window that gets the thread's next WM_PAINT. It takes no lock itself, though it walks
// shared state, so the caller must hold it.
HWND FindWindowToPaint(DWORD thread, HWND filter)
{
    State& s = GetState();
    // A zero count ends the call before any window is looked at.
    if (s.paintPending.load() == 0)
        return nullptr;
    // With a filter only that very window qualifies, not its children.
    if (filter) {
        WmWindow* w = Find(filter);
        if (w && w->thread == thread && OwesPaint(*w) && IsVisible(*w) && !IsPaintHeld(*w) && !w->painting)
            return filter;
        return nullptr;
    }
    // Mostly one window owes a paint (a gesture, a balloon): it is looked at alone, and the
    // tree is searched in paint order only when several of the thread's windows could go next.
    WmWindow* only = nullptr;
    for (WmWindow* w : s.owing) {
        if (w->thread != thread || !PaintableNow(*w))
            continue;
        if (only)
            return SearchTree(thread, s.topLevels);
        only = w;
    }
    return only ? only->hwnd : nullptr;
}

// Sends WM_PAINT directly instead of waiting for the queue, parent first and then its children. A
// hidden or held window stops the descent, so its children are not painted either.
void PaintNow(HWND hwnd, bool children)
{
    bool owes;
    std::vector<HWND> kids;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w || !IsVisible(*w) || IsPaintHeld(*w))
            return;
        owes = OwesPaint(*w) && !w->painting;
        // The messages below go out without the lock, and a handler may create or destroy windows.
        // The child list is therefore a copy, and each child is looked up again in its own call.
        kids = w->children;
    }
    if (owes)
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!children)
        return;
    for (HWND h : kids)
        PaintNow(h, true);
}

} // namespace wm

// The entry point behind the invalidate and validate calls below. It turns rectangle or region
// into one area, applies the flags under the lock, and paints at once if asked, after the lock is
// released.
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags)
{
    std::vector<HWND> targets;
    // No window or the desktop means every top-level window, whole and with all children; the
    // rectangle and region given are ignored.
    bool wholeScreen = !hwnd || IsDesktop(hwnd);
    if (wholeScreen) {
        Lock lock = LockState();
        targets = GetState().topLevels;
        rect = nullptr;
        rgn = nullptr;
        flags |= RDW_ALLCHILDREN;
    } else {
        targets.push_back(hwnd);
    }
    // An unset area means the whole window, which differs from an area that is set but empty and
    // marks nothing.
    std::optional<gdi::Region> area;
    // A region takes precedence over a rectangle. A bad handle fails here, before any window has
    // been changed.
    if (rgn) {
        area = RegionOf(rgn);
        if (!area) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    } else if (rect) {
        RECT r = *rect;
        // Swapped corners are put in order: (50, 0, 10, 20) becomes (10, 0, 50, 20).
        if (r.right < r.left)
            std::swap(r.left, r.right);
        if (r.bottom < r.top)
            std::swap(r.top, r.bottom);
        area = gdi::Region(r);
    }
    const gdi::Region* within = area ? &*area : nullptr;
    if (wholeScreen) {
        Lock lock = LockState();
        // The lock was released since the list was copied, so each window is looked up again and
        // skipped if it is gone.
        for (HWND h : targets)
            if (WmWindow* w = Find(h))
                InvalidateLocked(*w, within, flags);
    } else {
        LockedWindow w(hwnd);
        if (!w)
            return FALSE;
        InvalidateLocked(*w, within, flags);
    }
    // RDW_ERASENOW takes the same path as RDW_UPDATENOW: owed paints are sent in full, not just
    // the erase.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        for (HWND h : targets)
            PaintNow(h, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    // Children keep what they owe; only the window's own region shrinks.
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd)
{
    // PaintNow ignores an unknown window silently, so the error is reported here.
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PaintNow(hwnd, true);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    bool sendErase = false;
    RECT box{};
    bool any;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return FALSE;
        any = !w->update.empty();
        if (any)
            box = w->update.bounds();
        // Clearing the flag before the message goes out keeps the next BeginPaint from erasing the
        // same area a second time. The update region itself stays, so the paint is still owed.
        sendErase = erase && any && w->erase;
        if (sendErase)
            w->erase = false;
    }
    if (sendErase) {
        HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
    }
    // With nothing owed the caller gets an empty rectangle, along with FALSE.
    if (rect)
        *rect = box;
    return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    gdi::Region copy;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return ERROR;
        // Copied before the erase message is sent, so the result is the region at the time of the
        // call, whatever the handler invalidates.
        copy = w->update;
    }
    if (erase)
        GetUpdateRect(hwnd, nullptr, TRUE);
    if (!StoreRegion(rgn, copy))
        return ERROR;
    return copy.complexity();
}

// Works in three steps: the frame is drawn first, then the update region is taken over, then the
// background is erased through the new DC. The lock is dropped around each message, so the window
// is looked up again after the frame message.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool ncPaint;
    {
        LockedWindow w(hwnd);
        if (!w)
            return nullptr;
        ncPaint = w->ncPaint && !IsPaintHeld(*w);
        // Cleared before WM_NCPAINT is sent, so a frame invalidated again by the handler is not
        // lost.
        w->ncPaint = false;
        NotePaintState(*w);
    }
    CaretHideForPaint(hwnd);
    if (ncPaint)
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    gdi::Region update;
    bool erase;
    DWORD style;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return nullptr;
        style = StyleOf(*w);
        // The debt is emptied here and not in EndPaint, so whatever is invalidated during painting
        // stays owed for the next WM_PAINT.
        update = std::move(w->update);
        w->update = gdi::Region();
        erase = w->erase;
        w->erase = false;
        w->internalPaint = false;
        // Keeps FindWindowToPaint and PaintNow from asking this window to paint again until
        // EndPaint clears it.
        w->painting = true;
        NotePaintState(*w);
    }
    HRGN clip = MakeRegionHandle(update);
    HDC dc = GetDCEx(hwnd, clip,
                     DCX_INTERSECTRGN | DCX_CACHE | ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0) |
                         ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0) |
                         ((ClassStyleOf(hwnd) & CS_PARENTDC) ? DCX_PARENTCLIP : 0));
    DeleteObject(clip);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    // The region can be empty, for instance after RDW_INTERNALPAINT; the paint rectangle is then
    // empty too.
    paint->rcPaint = update.empty() ? RECT{} : update.bounds();
    // A zero answer to WM_ERASEBKGND means the background was not erased, so fErase tells the
    // caller to do it. If no erase was due it is FALSE.
    paint->fErase = erase ? !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : FALSE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (paint && paint->hdc)
        ReleaseDC(hwnd, paint->hdc);
    {
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd)) {
            // From here on the window can be handed out again; anything invalidated during the
            // paint becomes its next one.
            w->painting = false;
            NotePaintState(*w);
        }
    }
    // Counterpart of CaretHideForPaint in BeginPaint, so each BeginPaint needs its EndPaint.
    CaretRestoreAfterPaint(hwnd);
    return TRUE;
}

// A window handle starts holding, null ends it. Only one window can be locked at a time: a second
// one is refused, while the same one again succeeds.
BOOL LockWindowUpdate(HWND hwnd)
{
    std::vector<DWORD> wake;
    {
        Lock lock = LockState();
        State& s = GetState();
        if (hwnd) {
            if (s.locked && s.locked != hwnd)
                return FALSE;
            if (!IsDesktop(hwnd) && !LockedWindow(hwnd))
                return FALSE;
            s.locked = hwnd;
            return TRUE;
        }
        if (!s.locked)
            return FALSE;
        // Cleared before the loop, so the invalidations below run with no window locked.
        s.locked = nullptr;
        // What was drawn into while held is painted again now.
        for (auto& [h, w] : s.windows) {
            if (w->lockTouched) {
                w->lockTouched = false;
                InvalidateLocked(*w, nullptr, kRedrawAll);
            }
            // Threads may be asleep waiting for messages; those with a paint owed are collected
            // here and woken after the lock is released.
            if (OwesPaint(*w))
                wake.push_back(w->thread);
        }
    }
    for (DWORD t : wake)
        detail::WakeThread(t);
    return TRUE;
}

// Moves the pixels that can be moved, moves the owed update region with them, and returns what is
// left uncovered. Children are placed first, then the pixels are copied, then the paint state is
// updated, each lock being taken separately.
int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN updateRgn, LPRECT updateRect,
                   UINT flags)
{
    gdi::Region invalid;
    RECT area;
    {
        LockedWindow w(hwnd);
        if (!w)
            return ERROR;
        RECT client = ClientLocal(*w);
        area = scroll ? *scroll : client;
        // Both source and destination are limited to this area, so nothing outside it is read or
        // overwritten.
        IntersectRect(&area, &area, &client);
        if (clip)
            IntersectRect(&area, &area, clip);
        if (flags & SW_SCROLLCHILDREN) {
            // Children move with the pixels; their numbers change without messages.
            for (HWND h : w->children) {
                WmWindow* c = Find(h);
                if (!c)
                    continue;
                // With a scroll rectangle only the children that touch it move; without one all of
                // them do.
                if (scroll) {
                    RECT inter;
                    if (!IntersectRect(&inter, &c->rect, scroll))
                        continue;
                }
                RECT rect = c->rect, client = c->client;
                OffsetRect(&rect, dx, dy);
                OffsetRect(&client, dx, dy);
                PlaceWindow(*c, rect, client);
            }
        }
    }
    // Pixels that were on screen move; everything else in the area must be painted again.
    HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE);
    gdi::Region shown;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        WmWindow* top = w ? TopLevelOf(w) : nullptr;
        if (w && top) {
            shown = VisibleRegion(*w, true, false, (StyleOf(*w) & WS_CLIPSIBLINGS) != 0);
            // The visible region is shifted by the distance between the client origin and the
            // top-level window's origin. With the client at (104, 123) and the top-level window at
            // (100, 100), it moves by (-4, -23) into client coordinates.
            POINT o = ClientOrigin(*w), t = WindowOrigin(*top);
            shown.offset(-(o.x - t.x), -(o.y - t.y));
        }
    }
    // Only pixels that are really visible can be copied. For a fully visible area of 100 by 100
    // and dy of -10, moved ends up as rows 0 to 90, and rows 90 to 100 are left to be painted.
    gdi::Region source = gdi::Region::combine(shown, gdi::Region(area), gdi::Region::Op::And);
    gdi::Region moved = source;
    moved.offset(dx, dy);
    moved = gdi::Region::combine(moved, gdi::Region(area), gdi::Region::Op::And);
    if (!moved.empty() && (dx || dy)) {
        HDC mem = CreateCompatibleDC(dc);
        int cw = area.right - area.left, ch = area.bottom - area.top;
        // Source and destination overlap, so the pixels pass through a memory bitmap.
        HBITMAP bmp = CreateCompatibleBitmap(dc, std::max(cw, 1), std::max(ch, 1));
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, cw, ch, dc, area.left, area.top, SRCCOPY);
        HRGN movedRgn = MakeRegionHandle(moved);
        // The copy takes the whole rectangle, including places covered by other windows. This clip
        // lets only the pixels with a visible source reach the window.
        SelectClipRgn(dc, movedRgn);
        BitBlt(dc, area.left + dx, area.top + dy, cw, ch, mem, 0, 0, SRCCOPY);
        SelectClipRgn(dc, nullptr);
        DeleteObject(movedRgn);
        // The bitmap must be out of the DC before it can be deleted.
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
    ReleaseDC(hwnd, dc);
    invalid = gdi::Region::combine(gdi::Region(area), moved, gdi::Region::Op::Diff);
    {
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd)) {
            // The part of the update region inside the area moves with the pixels.
            gdi::Region inside = gdi::Region::combine(w->update, gdi::Region(area), gdi::Region::Op::And);
            // What is owed outside the area stays where it is. An owed strip at rows 50 to 60
            // inside it moves to rows 40 to 50 for dy of -10, because the stale pixels moved
            // there.
            gdi::Region outside = gdi::Region::combine(w->update, gdi::Region(area), gdi::Region::Op::Diff);
            inside.offset(dx, dy);
            inside = gdi::Region::combine(inside, gdi::Region(area), gdi::Region::Op::And);
            w->update = gdi::Region::combine(outside, inside, gdi::Region::Op::Or);
            NotePaintState(*w);
            // Without SW_INVALIDATE the uncovered area is only reported through the return value,
            // updateRgn and updateRect, and painting it is left to the caller.
            if (flags & SW_INVALIDATE)
                InvalidateLocked(*w, &invalid,
                                 RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) |
                                     ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
            if (flags & SW_SCROLLCHILDREN)
                for (HWND h : w->children)
                    if (WmWindow* c = Find(h))
                        InvalidateLocked(*c, nullptr, kRedrawAll);
        }
    }
    if (updateRgn)
        StoreRegion(updateRgn, invalid);
    if (updateRect)
        *updateRect = invalid.empty() ? RECT{} : invalid.bounds();
    NotifyPainted(hwnd);
    return invalid.complexity();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip)
{
    // Children move along only when the whole client area scrolls. A return other than ERROR
    // counts as success, even if nothing was uncovered.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

// Works on a DC alone: no window is invalidated, and the caller learns what to repaint from update
// and updateRect. Without a scroll rectangle the DC's clip box is used.
BOOL ScrollDC(HDC hdc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update, LPRECT updateRect)
{
    RECT area{};
    if (scroll)
        area = *scroll;
    else if (GetClipBox(hdc, &area) == ERROR)
        return FALSE;
    if (clip)
        IntersectRect(&area, &area, clip);
    int cw = area.right - area.left, ch = area.bottom - area.top;
    if (cw > 0 && ch > 0) {
        HDC mem = CreateCompatibleDC(hdc);
        HBITMAP bmp = CreateCompatibleBitmap(hdc, cw, ch);
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, cw, ch, hdc, area.left, area.top, SRCCOPY);
        HRGN saved = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn returns 1 only if a clip region was set. Otherwise there is none to put back,
        // and a null region removes the temporary clip.
        bool hadClip = GetClipRgn(hdc, saved) == 1;
        // Keeps the shifted copy from spilling over the edge of the area.
        IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
        BitBlt(hdc, area.left + dx, area.top + dy, cw, ch, mem, 0, 0, SRCCOPY);
        SelectClipRgn(hdc, hadClip ? saved : nullptr);
        DeleteObject(saved);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
    RECT movedRect = area;
    OffsetRect(&movedRect, dx, dy);
    // The part of the area still covered after the shift. For an area 100 wide and dx of 20 that
    // is x 20 to 100, so the strip from 0 to 20 is reported as invalid. A shift larger than the
    // area leaves all of it invalid.
    IntersectRect(&movedRect, &movedRect, &area);
    gdi::Region invalid = gdi::Region::combine(gdi::Region(area), gdi::Region(movedRect), gdi::Region::Op::Diff);
    if (update)
        StoreRegion(update, invalid);
    if (updateRect)
        *updateRect = invalid.empty() ? RECT{} : invalid.bounds();
    return TRUE;
}

} // namespace win
