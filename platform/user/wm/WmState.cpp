#include "platform/user/wm/WmState.h"

#include "platform/user/wm/WmInternal.h"

namespace win::wm {

namespace {

// The window manager takes over the message core's hooks as soon as a program that uses it
// starts: every wm entry point lives next to GetState, so this file is always linked in.
const bool g_hooksInstalled = (InstallHooks(), true);

} // namespace

State& GetState()
{
    static State* state = new State; // never destroyed: threads may end after static destruction
    return *state;
}

WmWindow* Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    State& s = GetState();
    auto it = s.windows.find(hwnd);
    return it == s.windows.end() ? nullptr : it->second.get();
}

std::shared_ptr<WmWindow> FindShared(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    State& s = GetState();
    auto it = s.windows.find(hwnd);
    return it == s.windows.end() ? nullptr : it->second;
}

LockedWindow::LockedWindow(HWND hwnd) : m_lock(LockState()), m_window(Find(hwnd))
{
    if (!m_window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
}

HWND DesktopHandle()
{
    // Generation 0 never names a window of the message core's handle table.
    return reinterpret_cast<HWND>(uintptr_t(0x10010));
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

DWORD ExStyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
}

UINT ClassStyleOf(HWND hwnd)
{
    return GetClassLong(hwnd, GCL_STYLE);
}

void StyleChanged(HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (!w)
        return;
    // Read again under the lock: changes made by other threads may be told out of order.
    DWORD old = w->style;
    w->style = StyleOf(hwnd);
    if ((old ^ w->style) & (WS_VISIBLE | WS_CLIPSIBLINGS))
        ForgetVisibleRegions(*w);
}

POINT ClientOrigin(const WmWindow& w)
{
    POINT p{w.client.left, w.client.top};
    if (WmWindow* parent = Find(w.parent)) {
        POINT o = ClientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

POINT WindowOrigin(const WmWindow& w)
{
    POINT p{w.rect.left, w.rect.top};
    if (WmWindow* parent = Find(w.parent)) {
        POINT o = ClientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

RECT ScreenRect(const WmWindow& w)
{
    POINT o = WindowOrigin(w);
    return RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

RECT ScreenClientRect(const WmWindow& w)
{
    POINT o = ClientOrigin(w);
    return RECT{o.x, o.y, o.x + (w.client.right - w.client.left), o.y + (w.client.bottom - w.client.top)};
}

WmWindow* TopLevelOf(WmWindow* w)
{
    while (w && w->parent)
        w = Find(w->parent);
    return w;
}

bool IsVisible(const WmWindow& w)
{
    for (const WmWindow* p = &w; p; p = Find(p->parent))
        if (!(StyleOf(*p) & WS_VISIBLE))
            return false;
    return true;
}

bool IsEnabled(const WmWindow& w)
{
    for (const WmWindow* p = &w; p; p = Find(p->parent))
        if (StyleOf(*p) & WS_DISABLED)
            return false;
    return true;
}

std::vector<HWND>& SiblingList(const WmWindow& w)
{
    if (WmWindow* parent = Find(w.parent))
        return parent->children;
    return GetState().topLevels;
}

bool OwesPaint(const WmWindow& w)
{
    return !w.update.empty() || w.ncPaint || w.internalPaint;
}

void NotePaintState(WmWindow& w)
{
    bool owes = OwesPaint(w) && !w.destroying;
    if (owes == w.paintCounted)
        return;
    w.paintCounted = owes;
    State& s = GetState();
    if (owes) {
        w.owingIndex = s.owing.size();
        s.owing.push_back(&w);
    } else {
        WmWindow* last = s.owing.back();
        s.owing[w.owingIndex] = last;
        last->owingIndex = w.owingIndex;
        s.owing.pop_back();
    }
    s.paintPending.fetch_add(owes ? 1 : -1);
    if (owes)
        detail::WakeThread(w.thread);
}

std::shared_ptr<gdi::Surface> SurfaceOf(WmWindow& top)
{
    int width = std::max<LONG>(top.rect.right - top.rect.left, 0);
    int height = std::max<LONG>(top.rect.bottom - top.rect.top, 0);
    if (!top.surface || top.surface->width() != width || top.surface->height() != height) {
        auto fresh = gdi::Surface::create(width, height);
        if (top.surface) {
            // Keep what was drawn where it still fits; the rest is painted again anyway.
            int w = std::min(width, top.surface->width()), h = std::min(height, top.surface->height());
            for (int y = 0; y < h; ++y)
                std::copy_n(top.surface->row(y), w, fresh->row(y));
        }
        // The presenter learns from the surface itself which pixels changed.
        fresh->trackChanges([hwnd = top.hwnd] { NotifySurfaceChanged(hwnd); });
        top.surface = std::move(fresh);
    }
    return top.surface;
}

} // namespace win::wm
