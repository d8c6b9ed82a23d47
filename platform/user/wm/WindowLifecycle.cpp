// Creation and destruction as the window manager sees them: the record made before
// WM_NCCREATE, the client area computed before WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY and
// the first show after it; and on the way out the hiding, the hand-over of activation, focus
// and capture, and the record's removal.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win::wm {

namespace {

// Keeps the window manager's record of a window in step with its life in the core, through hooks
// that InstallHooks registers. created settles position and size, stores the record and holds back
// the requested show; nonClientCreated computes the client area; createFinished sends the first
// messages and performs that show. destroying hands over focus and activation while the window
// still exists, and destroyed then removes the record and the handles that refer to it. State is
// read and changed under the lock, while most messages go out after it is released.
bool sizable(DWORD style)
{
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

// Sends WM_PARENTNOTIFY up the chain of parents, as far as the child style allows.
void NotifyParents(HWND hwnd, WORD event, LPARAM lParam)
{
    HWND child = hwnd;
    // The id and lParam stay those of the original window at each level. For a button in a child
    // panel of a frame, the panel hears first, then the frame, where the climb ends because the
    // frame is no child.
    for (;;) {
        if (ExStyleOf(child) & WS_EX_NOPARENTNOTIFY)
            return;
        HWND parent;
        {
            Lock lock = LockState();
            WmWindow* w = Find(child);
            if (!w || !w->parent)
                return;
            parent = w->parent;
        }
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, WORD(GetWindowLongPtr(hwnd, GWLP_ID))), lParam);
        if (!(StyleOf(parent) & WS_CHILD))
            return;
        child = parent;
    }
}

bool created(HWND hwnd, CREATESTRUCT& cs)
{
    // A message-only window gets no record, so the later hooks find nothing and return at once.
    if (cs.hwndParent == HWND_MESSAGE)
        return true;
    DWORD style = static_cast<DWORD>(cs.style);
    // WS_CHILD alone is not enough: without a real parent the window is treated as top-level.
    bool child = (style & WS_CHILD) && cs.hwndParent && !IsDesktop(cs.hwndParent);
    HWND owner = nullptr;
    if (!child && cs.hwndParent && !IsDesktop(cs.hwndParent))
        owner = GetAncestor(cs.hwndParent, GA_ROOT);

    // Top-level windows asked to take the default place cascade from the top-left corner.
    if (!child) {
        State& s = GetState();
        // A default x replaces y too. With a step of 30, n = 3 gives (90,90), and the eighth
        // window after it lands there again.
        if (cs.x == CW_USEDEFAULT) {
            Lock lock = LockState();
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            int n = s.cascade++ % 8;
            cs.x = step * n;
            cs.y = step * n;
        }
        // A default width replaces the height too: a 1920 by 1080 screen gives 1440 by 810.
        if (cs.cx == CW_USEDEFAULT) {
            cs.cx = s.screen.cx * 3 / 4;
            cs.cy = s.screen.cy * 3 / 4;
        }
    } else {
        if (cs.x == CW_USEDEFAULT)
            cs.x = cs.y = 0;
        if (cs.cx == CW_USEDEFAULT)
            cs.cx = cs.cy = 0;
    }

    auto w = std::make_shared<WmWindow>();
    w->hwnd = hwnd;
    w->thread = GetWindowThreadProcessId(hwnd, nullptr);
    w->parent = child ? cs.hwndParent : nullptr;
    w->owner = owner;
    w->rect = RECT{cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
    // A placeholder until nonClientCreated has the client area computed.
    w->client = w->rect;
    // Minimised wins when both styles are set.
    if (style & WS_VISIBLE)
        w->pendingShow = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
    // The window becomes visible (and minimised or maximised) by the show at the end of creation.
    SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE)));
    // For a child, hMenu carries its id, so only a top-level window takes it as a menu, falling
    // back on the class's menu.
    if (!child) {
        w->menu = cs.hMenu;
        if (!w->menu) {
            WNDCLASSEX wc;
            char name[256];
            if (GetClassName(hwnd, name, sizeof name) && GetClassInfoEx(nullptr, name, &wc) && wc.lpszMenuName)
                w->menu = LoadMenu(wc.hInstance, wc.lpszMenuName);
        }
    }
    {
        Lock lock = LockState();
        State& s = GetState();
        s.windows[hwnd] = w;
        w->style = StyleOf(hwnd); // told of every change from now on
        if (child) {
            if (WmWindow* parent = Find(cs.hwndParent))
                parent->children.push_back(hwnd); // new children go to the bottom of the z-order
        } else {
            ZOrderInsert(*w, (cs.dwExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
        }
        w->normal = w->rect;
        ForgetVisibleRegions(*w);
    }

    if (!child && sizable(style)) {
        MINMAXINFO mmi = GetMinMax(hwnd);
        // std::clamp needs a lower bound no greater than the upper, so the upper is raised if
        // needed: with minimum 120 and maximum 100, widths 50 and 500 both become 120.
        int cx = std::clamp<int>(cs.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        int cy = std::clamp<int>(cs.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        if (cx != cs.cx || cy != cs.cy) {
            cs.cx = cx;
            cs.cy = cy;
            Lock lock = LockState();
            // Client and window rectangles are set alike, as the client area is still to be
            // computed.
            RECT r{w->rect.left, w->rect.top, w->rect.left + cx, w->rect.top + cy};
            PlaceWindow(*w, r, r);
            w->normal = w->rect;
        }
    }
    return true;
}

void nonClientCreated(HWND hwnd, CREATESTRUCT&)
{
    RecalcClient(hwnd);
}

void createFinished(HWND hwnd, const CREATESTRUCT&)
{
    int show;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        show = w->pendingShow;
        // Taking the value and resetting it to -1 makes this show happen once.
        w->pendingShow = -1;
    }
    SendSizeAndMove(hwnd);
    // The handlers of the messages just sent may have destroyed the window, so it is checked again
    // before each further step.
    if (!IsWindow(hwnd))
        return;
    if (StyleOf(hwnd) & WS_CHILD)
        NotifyParents(hwnd, WORD(WM_CREATE), reinterpret_cast<LPARAM>(hwnd));
    if (show >= 0 && IsWindow(hwnd))
        ShowWindow(hwnd, show);
    NotifyWindowsChanged();
}

// Marks the whole subtree, so that when destroying later runs for a descendant it finds the flag
// set and knows it is not the root. The caller holds the lock.
void MarkDestroying(WmWindow& w)
{
    w.destroying = true;
    NotePaintState(w);
    for (HWND c : w.children)
        if (WmWindow* cw = Find(c))
            MarkDestroying(*cw);
}

void destroying(HWND hwnd)
{
    bool root, visible, child;
    HWND parent, active, focus;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        // Must be read before MarkDestroying sets the flag on this window as well.
        root = !w->destroying;
        MarkDestroying(*w);
        if (root)
            ForgetVisibleRegions(*w);
        visible = (StyleOf(hwnd) & WS_VISIBLE) != 0;
        child = w->parent != nullptr;
        parent = w->parent;
        active = GetState().active;
        focus = GetState().focus;
    }
    CaretWindowGone(hwnd);
    ClipboardWindowGone(hwnd);
    LoseCapture(hwnd);
    if (child && root)
        NotifyParents(hwnd, WORD(WM_DESTROY), reinterpret_cast<LPARAM>(hwnd));
    // Hiding and handing over are done once, by the root; its descendants vanish along with it.
    if (!root)
        return;
    if (visible)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (active == hwnd)
        Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
    // Hiding may already have moved the focus, so it is passed on only if it is still where it was
    // at the start. A child gives it to its parent, a top-level window to none.
    if (focus && (focus == hwnd || IsChild(hwnd, focus)) && GetFocus() == focus)
        SetFocus(child && IsWindow(parent) ? parent : nullptr);
}

void destroyed(HWND hwnd)
{
    HMENU bar = nullptr, sys = nullptr;
    bool topLevel = false;
    {
        Lock lock = LockState();
        State& s = GetState();
        auto it = s.windows.find(hwnd);
        if (it == s.windows.end())
            return;
        // This copy keeps the record alive after the map entry is erased, since its menus and
        // context are still needed below.
        std::shared_ptr<WmWindow> w = it->second;
        w->destroying = true;
        w->style = 0; // as the core answers for a window that left its table
        NotePaintState(*w);
        ForgetVisibleRegions(*w);
        // Unlinked while the record still tells which list holds it.
        std::erase(SiblingList(*w), hwnd);
        topLevel = !w->parent;
        s.windows.erase(it);
        if (s.active == hwnd)
            s.active = nullptr;
        if (s.focus == hwnd)
            s.focus = nullptr;
        if (s.capture == hwnd)
            s.capture = nullptr;
        if (s.locked == hwnd)
            s.locked = nullptr;
        // Owned windows live on without an owner here, and no record keeps the dead handle as its
        // last active popup.
        for (auto& [h, other] : s.windows) {
            if (other->owner == hwnd)
                other->owner = nullptr;
            if (other->lastActivePopup == hwnd)
                other->lastActivePopup = nullptr;
        }
        bar = w->menu;
        sys = w->sysMenu;
        // ReleaseDC leaves a kept context alone, so it is deleted here with its window.
        if (w->ownDC) {
            DeleteDC(w->ownDC);
            w->ownDC = nullptr;
        }
    }
    ForgetWindowInput(hwnd);
    // The menu handles were copied out so that they can be destroyed without holding the lock.
    DestroyWindowMenus(hwnd, bar, sys);
    if (topLevel)
        NotifyWindowsChanged();
}

} // namespace

// The five lifecycle hooks go in together because the record made by created is what the other
// four look up.
void InstallHooks()
{
    detail::WindowHooks hooks;
    hooks.created = created;
    hooks.nonClientCreated = nonClientCreated;
    hooks.createFinished = createFinished;
    hooks.destroying = destroying;
    hooks.destroyed = destroyed;
    detail::SetWindowHooks(std::move(hooks));
    detail::SetStyleChangedHook(StyleChanged);
    detail::SetDefWindowProcHook(WmDefWindowProc);
    detail::SetTranslateMessageHook(WmTranslateMessage);
    detail::SetMessageSource(WmMessageSource);
    InstallPaletteBroadcast();
}

void SendToTopLevels(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<HWND> tops;
    {
        Lock lock = LockState();
        // Works on a copy, since handlers may create, destroy or reorder windows during the
        // sending. Windows gone by their turn are skipped, and ones created meanwhile are not
        // reached.
        tops = GetState().topLevels;
    }
    for (HWND h : tops)
        if (IsWindow(h))
            SendMessage(h, message, wParam, lParam);
}

} // namespace win::wm
