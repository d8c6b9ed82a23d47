// Positions, sizes, z-order and showing: SetWindowPos and everything built on it, minimising,
// maximising, restoring and the placement record.

#include "platform/base/HandleTable.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

bool IsTopmost(HWND hwnd)
{
    return (ExStyleOf(hwnd) & WS_EX_TOPMOST) != 0;
}

void SetTopmost(HWND hwnd, bool on)
{
    DWORD ex = ExStyleOf(hwnd);
    DWORD want = on ? (ex | WS_EX_TOPMOST) : (ex & ~WS_EX_TOPMOST);
    if (want != ex)
        SetWindowLong(hwnd, GWL_EXSTYLE, LONG(want));
}

// Index of the first window of the list that is not topmost.
size_t FirstNonTopmost(const std::vector<HWND>& list)
{
    size_t i = 0;
    while (i < list.size() && IsTopmost(list[i]))
        ++i;
    return i;
}

// Windows owned by owner (and by them), in list order.
void CollectOwned(const std::vector<HWND>& list, HWND owner, std::vector<HWND>& out)
{
    for (HWND h : list) {
        WmWindow* o = Find(h);
        if (o && o->owner == owner && std::find(out.begin(), out.end(), h) == out.end()) {
            out.push_back(h);
            CollectOwned(list, h, out);
        }
    }
}

WPARAM SizeType(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    return (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace

void ZOrderInsert(WmWindow& w, HWND insertAfter)
{
    std::vector<HWND>& list = SiblingList(w);
    std::erase(list, w.hwnd);
    if (w.parent) {
        size_t at = 0;
        if (insertAfter == HWND_BOTTOM) {
            at = list.size();
        } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
            auto it = std::find(list.begin(), list.end(), insertAfter);
            at = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
        }
        list.insert(list.begin() + long(at), w.hwnd);
        return;
    }
    size_t at;
    if (insertAfter == HWND_TOPMOST) {
        SetTopmost(w.hwnd, true);
        at = 0;
    } else if (insertAfter == HWND_NOTOPMOST) {
        SetTopmost(w.hwnd, false);
        at = FirstNonTopmost(list);
    } else if (insertAfter == HWND_TOP) {
        at = IsTopmost(w.hwnd) ? 0 : FirstNonTopmost(list);
    } else if (insertAfter == HWND_BOTTOM) {
        SetTopmost(w.hwnd, false);
        at = list.size();
    } else {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        at = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
        // A window never goes above the topmost band unless it is topmost itself.
        if (!IsTopmost(w.hwnd))
            at = std::max(at, FirstNonTopmost(list));
        else
            at = std::min(at, FirstNonTopmost(list));
    }
    list.insert(list.begin() + long(at), w.hwnd);
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    CollectOwned(list, w.hwnd, owned);
    if (owned.empty())
        return;
    for (HWND h : owned)
        std::erase(list, h);
    auto pos = std::find(list.begin(), list.end(), w.hwnd);
    list.insert(pos, owned.begin(), owned.end());
}

MINMAXINFO GetMinMax(HWND hwnd)
{
    MINMAXINFO mmi{};
    SIZE screen;
    {
        Lock lock = LockState();
        screen = GetState().screen;
    }
    DWORD style = StyleOf(hwnd);
    int border = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                 : (style & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME)
                 : (style & WS_BORDER)   ? GetSystemMetrics(SM_CXBORDER)
                                         : 0;
    RECT work{0, 0, screen.cx, screen.cy};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    mmi.ptMaxSize = POINT{(work.right - work.left) + 2 * border, (work.bottom - work.top) + 2 * border};
    mmi.ptMaxPosition = POINT{work.left - border, work.top - border};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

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
        w->client = r;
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

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WINDOWPOS wp;
    RECT oldRect, oldClient;
    bool wasVisible, topLevel;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        oldRect = w->rect;
        oldClient = w->client;
        wasVisible = (StyleOf(hwnd) & WS_VISIBLE) != 0;
        topLevel = !w->parent;
        if (flags & SWP_NOMOVE) {
            x = oldRect.left;
            y = oldRect.top;
        }
        if (flags & SWP_NOSIZE) {
            cx = oldRect.right - oldRect.left;
            cy = oldRect.bottom - oldRect.top;
        }
        // Asking for the place it already has in the z-order changes nothing.
        if (!(flags & SWP_NOZORDER)) {
            const std::vector<HWND>& list = SiblingList(*w);
            bool onTop = !list.empty() && list.front() == hwnd;
            if ((insertAfter == HWND_TOP && (onTop || (topLevel && !IsTopmost(hwnd) &&
                                                       FirstNonTopmost(list) < list.size() &&
                                                       list[FirstNonTopmost(list)] == hwnd))) ||
                (insertAfter == HWND_BOTTOM && list.back() == hwnd && !(topLevel && IsTopmost(hwnd))))
                flags |= SWP_NOZORDER;
        }
        if ((flags & SWP_SHOWWINDOW) && wasVisible)
            flags &= ~SWP_SHOWWINDOW;
        if ((flags & SWP_HIDEWINDOW) && !wasVisible)
            flags &= ~SWP_HIDEWINDOW;
        wp = WINDOWPOS{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    }
    bool sizeDiffers = wp.cx != oldRect.right - oldRect.left || wp.cy != oldRect.bottom - oldRect.top;
    bool posDiffers = wp.x != oldRect.left || wp.y != oldRect.top;
    if (!sizeDiffers && !posDiffers && (flags & SWP_NOZORDER) &&
        !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) && (flags & SWP_NOACTIVATE || !topLevel))
        return TRUE;

    if (!(wp.flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!IsWindow(hwnd))
            return FALSE;
    }
    if (wp.flags & SWP_NOMOVE) {
        wp.x = oldRect.left;
        wp.y = oldRect.top;
    }
    if (wp.flags & SWP_NOSIZE) {
        wp.cx = oldRect.right - oldRect.left;
        wp.cy = oldRect.bottom - oldRect.top;
    }
    RECT newRect{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);

    RECT newClient;
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.rgrc[2] = oldClient;
        params.lppos = &wp;
        {
            // WM_NCCALCSIZE sees the new rectangle, as GetWindowRect does from inside it.
            Lock lock = LockState();
            if (WmWindow* w = Find(hwnd))
                w->rect = newRect;
        }
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        newClient = params.rgrc[0];
        newClient.right = std::max(newClient.right, newClient.left);
        newClient.bottom = std::max(newClient.bottom, newClient.top);
    } else {
        newClient = oldClient;
        OffsetRect(&newClient, newRect.left - oldRect.left, newRect.top - oldRect.top);
    }

    bool show = false, hide = false, zchanged = false;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return FALSE;
        w->rect = newRect;
        w->client = newClient;
        if (!(StyleOf(hwnd) & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normal = newRect;
        if (!(wp.flags & SWP_NOZORDER)) {
            ZOrderInsert(*w, wp.hwndInsertAfter);
            zchanged = true;
        }
        DWORD style = StyleOf(hwnd);
        if ((wp.flags & SWP_SHOWWINDOW) && !(style & WS_VISIBLE)) {
            SetWindowLong(hwnd, GWL_STYLE, LONG(style | WS_VISIBLE));
            show = true;
        } else if ((wp.flags & SWP_HIDEWINDOW) && (style & WS_VISIBLE)) {
            SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~WS_VISIBLE));
            hide = true;
        }
        bool nowVisible = IsVisible(*w);
        bool redraw = !(wp.flags & SWP_NOREDRAW);
        if (!topLevel) {
            WmWindow* parent = Find(w->parent);
            bool parentVisible = parent && IsVisible(*parent);
            if (parentVisible && wasVisible && (hide || moved || sized) && redraw)
                InvalidateParentArea(*parent, oldRect);
            if (nowVisible && (show || moved || sized || zchanged || (wp.flags & SWP_FRAMECHANGED)) && redraw)
                InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else if (nowVisible && (show || sized || (wp.flags & SWP_FRAMECHANGED))) {
            InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        if (hide) {
            // A hidden window owes nothing until it shows again.
            w->update = gdi::Region();
            w->ncPaint = w->internalPaint = false;
            NotePaintState(*w);
        }
    }
    if (topLevel)
        NotifyWindowsChanged();

    if (topLevel && !(wp.flags & SWP_NOACTIVATE) && !hide && (StyleOf(hwnd) & WS_VISIBLE) &&
        !(StyleOf(hwnd) & WS_MINIMIZE) && GetActiveWindow() != hwnd)
        Activate(hwnd, WA_ACTIVE);
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized)
        wp.flags |= SWP_NOSIZE;
    if (!zchanged)
        wp.flags |= SWP_NOZORDER;
    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.right - newRect.left;
    wp.cy = newRect.bottom - newRect.top;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    // A hidden window gives up activation and focus once it has heard that it is hidden.
    if (hide) {
        if (GetActiveWindow() == hwnd)
            Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(topLevel ? nullptr : GetAncestor(hwnd, GA_PARENT));
    }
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

enum class Place { Restored, Minimized, Maximized };

// Puts a top-level (or child) window into a placement state, moving it as the state asks.
void SetPlace(HWND hwnd, Place place, UINT extraFlags)
{
    DWORD style = StyleOf(hwnd);
    RECT target;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        if (!(style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normal = w->rect;
        if (place == Place::Minimized)
            w->restoreMaximized = (style & WS_MAXIMIZE) != 0;
        target = w->normal;
        if (place == Place::Minimized) {
            POINT at = w->minPos.x != -1 ? w->minPos : POINT{-32000, -32000};
            target = RECT{at.x, at.y, at.x + GetSystemMetrics(SM_CXMINIMIZED), at.y + GetSystemMetrics(SM_CYMINIMIZED)};
        }
    }
    if (place == Place::Maximized) {
        MINMAXINFO mmi = GetMinMax(hwnd);
        target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                      mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd))
            w->maxPos = POINT{target.left, target.top};
    }
    DWORD bits = place == Place::Minimized ? WS_MINIMIZE : place == Place::Maximized ? WS_MAXIMIZE : 0;
    SetWindowLong(hwnd, GWL_STYLE, LONG((style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | bits));
    SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | extraFlags);
}

} // namespace

BOOL ShowWindow(HWND hwnd, int cmd)
{
    bool topLevel;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        topLevel = !w->parent;
    }
    DWORD style = StyleOf(hwnd);
    bool wasVisible = (style & WS_VISIBLE) != 0;
    bool showing = cmd != SW_HIDE;
    if (showing != wasVisible)
        SendMessage(hwnd, WM_SHOWWINDOW, showing ? TRUE : FALSE, 0);
    if (!IsWindow(hwnd))
        return wasVisible;
    // Showing a child changes nothing of its place in the z-order.
    UINT noActivate = topLevel ? 0 : SWP_NOACTIVATE | SWP_NOZORDER;
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible)
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        if (!(style & WS_MINIMIZE))
            SetPlace(hwnd, Place::Minimized, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (GetActiveWindow() == hwnd)
            Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        if (!(style & WS_MAXIMIZE))
            SetPlace(hwnd, Place::Maximized, SWP_SHOWWINDOW | noActivate);
        else
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | noActivate);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
        UINT act = cmd == SW_SHOWNOACTIVATE ? (SWP_NOACTIVATE | (noActivate & SWP_NOZORDER)) : noActivate;
        bool restoreMax = false;
        {
            Lock lock = LockState();
            if (WmWindow* w = Find(hwnd))
                restoreMax = w->restoreMaximized && (style & WS_MINIMIZE) && cmd == SW_RESTORE;
        }
        if (restoreMax)
            SetPlace(hwnd, Place::Maximized, SWP_SHOWWINDOW | act);
        else if (style & (WS_MINIMIZE | WS_MAXIMIZE))
            SetPlace(hwnd, Place::Restored, SWP_SHOWWINDOW | act);
        else
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | act);
        break;
    }
    case SW_SHOW:
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | noActivate);
        break;
    case SW_SHOWNA:
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (noActivate & SWP_NOZORDER));
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return wasVisible;
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL ShowOwnedPopups(HWND owner, BOOL show)
{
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
            SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (!show && visible) {
            SendMessage(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
            SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

BOOL CloseWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

BOOL OpenIcon(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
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
    if (!rect)
        return FALSE;
    Lock lock = LockState();
    if (IsDesktop(hwnd)) {
        *rect = RECT{0, 0, GetState().screen.cx, GetState().screen.cy};
        return TRUE;
    }
    WmWindow* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = ScreenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!rect)
        return FALSE;
    Lock lock = LockState();
    if (IsDesktop(hwnd)) {
        *rect = RECT{0, 0, GetState().screen.cx, GetState().screen.cy};
        return TRUE;
    }
    WmWindow* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!placement)
        return FALSE;
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    DWORD style = StyleOf(hwnd);
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = (style & WS_MINIMIZE) && w->restoreMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = (style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    placement->ptMinPosition = w->minPos;
    placement->ptMaxPosition = w->maxPos;
    placement->rcNormalPosition = (style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        w->normal = placement->rcNormalPosition;
        if (placement->flags & WPF_SETMINPOSITION)
            w->minPos = placement->ptMinPosition;
        w->maxPos = placement->ptMaxPosition;
        w->restoreMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    DWORD style = StyleOf(hwnd);
    const RECT& n = placement->rcNormalPosition;
    switch (placement->showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: {
        bool restoreMax = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
        ShowWindow(hwnd, placement->showCmd);
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd)) {
            w->normal = n;
            w->restoreMaximized = restoreMax;
        }
        break;
    }
    case SW_SHOWMAXIMIZED:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        {
            Lock lock = LockState();
            if (WmWindow* w = Find(hwnd))
                w->normal = n;
        }
        break;
    case SW_HIDE:
        SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(hwnd, SW_HIDE);
        break;
    default:
        if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~(WS_MINIMIZE | WS_MAXIMIZE)));
            SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                         SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
        } else {
            SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ShowWindow(hwnd, placement->showCmd == SW_SHOWNOACTIVATE ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
        break;
    }
    return TRUE;
}

} // namespace win
