// Telling the presenter what changed, and what it reads of the top-level windows.

#include "platform/user/wm/Presenter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/user/wm/WmInternal.h"

#include <cstring>

namespace win::wm {

namespace {

// Not owned: the caller keeps the presenter alive while it is set and while a call into it may
// still be running. Users load the pointer once into a local, so clearing it on another thread
// cannot turn it null between test and call.
std::atomic<Presenter*> g_presenter{nullptr};

} // namespace

void SetPresenter(Presenter* presenter)
{
    g_presenter.store(presenter);
}

Presenter* GetPresenter()
{
    return g_presenter.load();
}

std::vector<TopLevelView> VisibleTopLevels()
{
    std::vector<TopLevelView> views;
    std::vector<HWND> order;
    {
        Lock lock = LockState();
        State& s = GetState();
        // Walked from the back, because the list holds the topmost window first and the views are
        // wanted bottom first.
        for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it) {
            WmWindow* w = Find(*it);
            if (!w || w->destroying)
                continue;
            DWORD style = StyleOf(*w);
            if (!(style & WS_VISIBLE) || (style & WS_MINIMIZE))
                continue;
            TopLevelView v;
            v.hwnd = w->hwnd;
            v.rect = w->rect;
            v.surface = SurfaceOf(*w);
            v.region = w->region;
            v.exStyle = ExStyleOf(w->hwnd);
            v.active = s.active == w->hwnd;
            views.push_back(std::move(v));
        }
    }
    // Titles are read after the lock is released, since GetWindowText can run the window's own
    // procedure. The buffer cuts a title at 255 characters.
    for (TopLevelView& v : views) {
        char title[256];
        GetWindowText(v.hwnd, title, sizeof title);
        v.title = title;
    }
    return views;
}

void SetScreenSize(int width, int height)
{
    {
        Lock lock = LockState();
        GetState().screen = SIZE{width, height};
    }
    auto overlay = gdi::Surface::create(width, height);
    // Tracking is set up before the overlay becomes the screen surface, so drawing through the
    // screen surface is tracked from the start. Null names the overlay to the presenter.
    overlay->trackChanges([] { NotifySurfaceChanged(nullptr); });
    gdi::SetScreenSurface(std::move(overlay));
    NotifyWindowsChanged();
}

SIZE GetScreenSize()
{
    Lock lock = LockState();
    return GetState().screen;
}

std::shared_ptr<gdi::Surface> ScreenOverlay()
{
    return gdi::ScreenSurface();
}

void NotifyWindowsChanged()
{
    if (Presenter* p = GetPresenter())
        p->windowsChanged();
}

void NotifyPainted(HWND hwnd)
{
    Presenter* p = GetPresenter();
    if (!p)
        return;
    // Painting in a child is reported as its top-level window; null stays null and means the
    // overlay.
    HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    p->windowPainted(top);
}

void NotifySurfaceChanged(HWND top)
{
    // Passes the handle on as given, without the ancestor lookup of NotifyPainted, so callers name
    // a top-level window or null.
    if (Presenter* p = GetPresenter())
        p->windowPainted(top);
}

void NotifyCursorChanged(HCURSOR cursor)
{
    if (Presenter* p = GetPresenter())
        p->cursorChanged(cursor);
}

void NotifyActiveChanged(HWND active)
{
    if (Presenter* p = GetPresenter())
        p->activeChanged(active);
}

void NotifyForegroundRequested(HWND hwnd)
{
    if (Presenter* p = GetPresenter())
        p->foregroundRequested(hwnd);
}

void NotifyClipboardChanged(const std::string& text)
{
    if (Presenter* p = GetPresenter())
        p->clipboardChanged(text);
}

bool PresenterClipboardText(std::string& text)
{
    Presenter* p = GetPresenter();
    if (!p)
        return false;
    // The caller's string is left untouched unless there is text to hand over.
    std::optional<std::string> t = p->clipboardText();
    if (!t)
        return false;
    text = std::move(*t);
    return true;
}

} // namespace win::wm
