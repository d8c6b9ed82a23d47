// The menu loop: pop-up menus tracked at a point, the menu bar opened with the mouse or with
// Alt and a key, and the system menu. The loop holds the mouse capture, takes every mouse and
// key message of its thread for itself and dispatches the rest (timers, posted messages,
// painting), telling the owner with WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE
// and WM_MENUCHAR. A menu destroyed while it is tracked ends the loop without a command.

#include "platform/user/wm/Menu.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

// Runs one modal menu session at a time. TrackMenuBar or TrackPopupMenuEx keeps a Tracker on its
// stack and publishes it through g_tracker, where painting and CancelMenuLoop find it. Its levels
// form a stack of open pop-ups that ShowLevel pushes and CloseAbove pops. RunLoop hands input to
// OnMouse and OnKey, which move the selection or end the session, and the entry function delivers
// the chosen command afterwards. Levels and selections are written under the state lock, which is
// released before a message goes to the owner, whose handlers may destroy menus or cancel the
// loop.
constexpr const char* kMenuClass = "#32768";
constexpr UINT MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3; // 0 (ignore) beeps

// One open pop-up. Level i + 1 is the sub-menu of the item selected in level i; selected is -1
// when no item is.
struct Level
{
    HMENU menu = nullptr;
    HWND window = nullptr;
    int selected = -1;
};

struct Tracker
{
    HWND owner = nullptr;
    UINT flags = 0;
    // False for TPM_NONOTIFY: the loop's notifications are left out, though owner-drawn items are
    // still measured and drawn by the owner.
    bool notify = true;
    bool barMode = false;
    HMENU bar = nullptr;
    int barSel = -1;
    // Marks the system menu: notifications carry MF_SYSMENU and the command goes out as
    // WM_SYSCOMMAND.
    bool system = false;
    // The menu the session began with, watched even while no pop-up is open.
    HMENU root = nullptr;
    std::vector<Level> levels;
    bool done = false;
    UINT command = 0;
    // Kept apart from command because 0 can be an item's id; command counts only while this is
    // set.
    bool chosen = false;
    POINT pointer{}; // where the pointer stood at the last mouse message the loop took
    bool byKey = false; // a key opened the menu bar or the system menu
};

Tracker* g_tracker = nullptr; // guarded by the state lock: one menu loop at a time

Tracker* Current()
{
    Lock lock = LockState();
    return g_tracker;
}

LRESULT CALLBACK_MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterMenuClass()
{
    // The local static makes the registration run once, at the first pop-up.
    static const bool registered = [] {
        WNDCLASS wc;
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = CALLBACK_MenuProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kMenuClass;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

LRESULT CALLBACK_MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        // Set during creation, before the window is shown, so that a pop-up does not take the
        // activation from its owner.
        Lock lock = LockState();
        if (WmWindow* w = Find(hwnd))
            w->noActivate = true;
        break;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        // The pop-up has no non-client part: its raised frame is painted inside the client area.
        return HTCLIENT;
    case WM_ERASEBKGND:
        // Claims the background as erased; DrawPopupItems fills the whole area itself, so erasing
        // first would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HMENU menu = nullptr;
        HWND owner = nullptr;
        int selected = -1;
        // A window that is not among the levels, such as one already taken off the stack, leaves
        // menu null; BeginPaint and EndPaint still validate it so that WM_PAINT does not keep
        // coming.
        if (Tracker* t = Current()) {
            for (const Level& l : t->levels)
                if (l.window == hwnd) {
                    menu = l.menu;
                    selected = l.selected;
                    owner = t->owner;
                }
        }
        if (menu) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            DrawPopupItems(menu, owner, dc, rc, selected);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Copies the item so that callers can use it without the lock. An index of -1 for no selection, an
// index past the end and a destroyed menu all answer false and leave out untouched, so callers
// pass a selection without checking it.
bool ItemInfo(HMENU menu, int index, MenuItem& out)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m || index < 0 || size_t(index) >= m->items.size())
        return false;
    out = m->items[size_t(index)];
    return true;
}

void SendMenuSelect(Tracker& t, HMENU menu, int index, bool mouse)
{
    if (!t.notify)
        return;
    MenuItem it;
    if (!ItemInfo(menu, index, it))
        return;
    UINT flags = (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) |
                 (it.type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP)) | MF_HILITE | (it.sub ? MF_POPUP : 0) |
                 (mouse ? MF_MOUSESELECT : 0) | (t.system ? MF_SYSMENU : 0);
    // WM_MENUSELECT names a sub-menu by position and a command by id: a sub-menu at position 2
    // sends 2, a command with id 101 sends 101.
    WORD item = it.sub ? WORD(index) : WORD(it.id);
    SendMessage(t.owner, WM_MENUSELECT, MAKEWPARAM(item, WORD(flags)), reinterpret_cast<LPARAM>(menu));
}

// Where a pop-up of this size goes for a TrackPopupMenu point and flags, kept on the screen.
POINT PlaceAtPoint(SIZE s, int x, int y, UINT flags)
{
    SIZE screen = GetScreenSize();
    POINT p{x, y};
    if (flags & TPM_CENTERALIGN)
        p.x -= s.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        p.x -= s.cx;
    if (flags & TPM_VCENTERALIGN)
        p.y -= s.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        p.y -= s.cy;
    // Past the right edge, a left-aligned menu flips to the other side of the point and the others
    // slide back to the edge. On a screen 800 wide with x = 750 and a width of 100, that gives 650
    // for the flip.
    if (p.x + s.cx > screen.cx)
        p.x = (flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN)) ? screen.cx - s.cx : x - s.cx;
    if (p.y + s.cy > screen.cy)
        p.y = y - s.cy;
    // Clamped last, so a menu larger than the screen still shows its top left corner.
    p.x = std::max<LONG>(p.x, 0);
    p.y = std::max<LONG>(p.y, 0);
    return p;
}

// Where a sub-menu or a bar's pop-up goes next to its anchor, kept on the screen.
POINT PlaceAtAnchor(SIZE s, const RECT& anchor, bool below)
{
    SIZE screen = GetScreenSize();
    // A sub-menu overlaps its parent by 3 and starts 3 higher, which makes up for its own frame:
    // with an anchor top of 53 the window starts at 50 and its first item at 53, level with the
    // parent item.
    POINT p = below ? POINT{anchor.left, anchor.bottom} : POINT{anchor.right - 3, anchor.top - 3};
    // Without room on the right, a bar's pop-up slides left and a sub-menu flips to the left of
    // its parent, again overlapping by 3. Below it is the reverse: the bar's pop-up flips above
    // the bar and the sub-menu slides up.
    if (p.x + s.cx > screen.cx)
        p.x = below ? screen.cx - s.cx : anchor.left - s.cx + 3;
    if (p.y + s.cy > screen.cy)
        p.y = below ? anchor.top - s.cy : screen.cy - s.cy;
    p.x = std::max<LONG>(p.x, 0);
    p.y = std::max<LONG>(p.y, 0);
    return p;
}

// The owner hears WM_INITMENUPOPUP before the layout, so items it adds or changes in answer are
// measured. False means no level was added.
bool ShowLevel(Tracker& t, HMENU menu, int parentIndex, bool atPoint, POINT point, const RECT& anchor, bool below)
{
    if (t.notify)
        SendMessage(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                    MAKELPARAM(WORD(parentIndex), WORD(t.system ? 1 : 0)));
    // The handler may have destroyed the menu or cancelled the loop.
    if (!IsMenu(menu) || t.done)
        return false;
    SIZE s = LayoutPopup(menu, t.owner);
    POINT p = atPoint ? PlaceAtPoint(s, point.x, point.y, t.flags) : PlaceAtAnchor(s, anchor, below);
    RegisterMenuClass();
    // The window has no border, so the client size from the layout serves as the window size. It
    // is created hidden and joins the levels before it is shown, because painting finds its menu
    // there.
    HWND w = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP, p.x, p.y, s.cx, s.cy, t.owner,
                            nullptr, nullptr, nullptr);
    if (!w)
        return false;
    {
        Lock lock = LockState();
        t.levels.push_back(Level{menu, w, -1});
    }
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

// Closes pop-ups from the deepest up until keep of them remain: with three open and keep 1, level
// 2 goes first, then level 1.
void CloseAbove(Tracker& t, size_t keep)
{
    while (t.levels.size() > keep) {
        Level l;
        {
            // The level leaves the stack before the owner is told and the window destroyed, so
            // code that runs in between no longer finds it.
            Lock lock = LockState();
            l = t.levels.back();
            t.levels.pop_back();
        }
        if (t.notify && IsMenu(l.menu))
            SendMessage(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l.menu), 0);
        DestroyWindow(l.window);
    }
}

// Selecting the item already selected changes nothing: its open sub-menu stays. The display
// reports a move of the pointer whenever a window appears or goes under it, and a sub-menu closed
// and opened again for each would never be painted and never take a key.
void Select(Tracker& t, size_t level, int item, bool mouse)
{
    // The level may be missing: callers select in a pop-up they have just asked for, which may
    // have failed to open.
    if (level >= t.levels.size() || t.levels[level].selected == item)
        return;
    // Deeper pop-ups belong to the item that loses the selection.
    CloseAbove(t, level + 1);
    {
        Lock lock = LockState();
        t.levels[level].selected = item;
    }
    InvalidateRect(t.levels[level].window, nullptr, FALSE);
    if (item >= 0)
        SendMenuSelect(t, t.levels[level].menu, item, mouse);
    // The selection shows before the next input is read: an owner that draws its items learns
    // from that drawing which item is selected, and keys typed ahead must not overtake it.
    if (level < t.levels.size())
        UpdateWindow(t.levels[level].window);
}

// A pop-up's client area starts at its window's corner, so the corner is enough to reach screen
// coordinates. An item that is gone gives an empty rectangle.
RECT ItemScreenRect(const Level& l, int index)
{
    MenuItem it;
    if (!ItemInfo(l.menu, index, it))
        return RECT{};
    RECT w;
    GetWindowRect(l.window, &w);
    RECT r = it.rect;
    OffsetRect(&r, w.left, w.top);
    return r;
}

RECT BarScreenRect(HWND owner)
{
    NonClientLayout l = ComputeLayout(owner);
    RECT w;
    GetWindowRect(owner, &w);
    RECT r = l.menuRect;
    OffsetRect(&r, w.left, w.top);
    return r;
}

// Opens the sub-menu of the selected item of a level.
bool OpenSelectedSub(Tracker& t, size_t level, bool selectFirst)
{
    if (level >= t.levels.size())
        return false;
    MenuItem it;
    if (!ItemInfo(t.levels[level].menu, t.levels[level].selected, it) || !it.sub || it.disabled())
        return false;
    // Any deeper level is this item's sub-menu, since Select closes the others on a change. True
    // therefore means that the sub-menu is open, newly or already, which the Right key relies on.
    if (t.levels.size() > level + 1)
        return true;
    RECT anchor = ItemScreenRect(t.levels[level], t.levels[level].selected);
    if (!ShowLevel(t, it.sub, t.levels[level].selected, false, POINT{}, anchor, false))
        return false;
    // For keys: the first item that is not a separator is selected, even when it is disabled.
    if (selectFirst) {
        int count = GetMenuItemCount(it.sub);
        for (int i = 0; i < count; ++i) {
            MenuItem c;
            if (ItemInfo(it.sub, i, c) && !c.separator()) {
                Select(t, t.levels.size() - 1, i, false);
                break;
            }
        }
    }
    return true;
}

void RepaintBar(Tracker& t)
{
    if (t.barMode && IsWindow(t.owner))
        PaintNonClient(t.owner);
}

// Unlike Select, it does its work again for the item already selected; the Down and Enter keys use
// that to open the pop-up of the current bar item.
void SelectBar(Tracker& t, int item, bool open, bool mouse)
{
    CloseAbove(t, 0);
    {
        // Stored before the repaint, which asks BarSelection for the item to show.
        Lock lock = LockState();
        t.barSel = item;
    }
    RepaintBar(t);
    if (item < 0)
        return;
    SendMenuSelect(t, t.bar, item, mouse);
    MenuItem it;
    // The item is read after WM_MENUSELECT was sent, so a change the owner made in its handler is
    // seen.
    if (!open || !ItemInfo(t.bar, item, it) || !it.sub || it.disabled())
        return;
    RECT anchor;
    {
        Lock lock = LockState();
        anchor = it.rect;
    }
    RECT bar = BarScreenRect(t.owner);
    OffsetRect(&anchor, bar.left, bar.top);
    ShowLevel(t, it.sub, item, false, POINT{}, anchor, true);
}

// Only records the choice. The loop ends at its next check, and the command can still be dropped
// if the menu is destroyed or the loop cancelled.
void Choose(Tracker& t, UINT command)
{
    t.command = command;
    t.chosen = true;
    t.done = true;
}

// The next item from a position in steps of 1 or -1, wrapping at the ends and passing over
// separators but not disabled items. From -1 a step of 1 gives 0; a menu without a selectable item
// gives -1.
int FirstItem(HMENU menu, int from, int step)
{
    int count = GetMenuItemCount(menu);
    if (count <= 0)
        return -1;
    int i = from;
    for (int n = 0; n < count; ++n) {
        // The second modulo brings negative positions back into range: with five items, 0 - 1
        // becomes (-1 + 5) % 5 = 4.
        i = ((i + step) % count + count) % count;
        MenuItem it;
        if (ItemInfo(menu, i, it) && !it.separator())
            return i;
    }
    return -1;
}

// An item of -1 with Popup or Bar means that the pointer is over it but not on an item; level
// counts only for Popup.
struct Hit
{
    enum class Where { None, Popup, Bar } where = Where::None;
    size_t level = 0;
    int item = -1;
};

Hit HitAt(Tracker& t, POINT pt)
{
    // Searched from the deepest level, because a sub-menu lies over the edge of its parent.
    for (size_t i = t.levels.size(); i-- > 0;) {
        RECT w;
        GetWindowRect(t.levels[i].window, &w);
        if (PtInRect(&w, pt))
            return Hit{Hit::Where::Popup, i, PopupItemAt(t.levels[i].menu, POINT{pt.x - w.left, pt.y - w.top})};
    }
    if (t.barMode) {
        RECT bar = BarScreenRect(t.owner);
        if (PtInRect(&bar, pt))
            return Hit{Hit::Where::Bar, 0, BarItemAt(t.bar, POINT{pt.x - bar.left, pt.y - bar.top})};
    }
    return Hit{};
}

void OnMouse(Tracker& t, const MSG& m)
{
    Hit h = HitAt(t, m.pt);
    UINT msg = m.message;
    // The non-client mouse messages run in the same order as the client ones, so a shift maps
    // them: WM_NCLBUTTONDOWN, 0xA1, becomes 0x201, WM_LBUTTONDOWN.
    if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK)
        msg = msg - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    // The second of two quick presses arrives as a double click and has to count as a press.
    bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    bool up = msg == WM_LBUTTONUP || (msg == WM_RBUTTONUP && ((t.flags & TPM_RIGHTBUTTON) || t.barMode));
    if (msg == WM_MOUSEMOVE) {
        // The display reports a move, where the pointer stands still, whenever a window appears,
        // goes or is raised under it: only a pointer that moved selects, so that such a report
        // neither opens again a sub-menu that Escape closed nor takes the selection the keys made.
        if (m.pt.x == t.pointer.x && m.pt.y == t.pointer.y)
            return;
        t.pointer = m.pt;
        if (h.where == Hit::Where::Popup) {
            if (h.item >= 0) {
                MenuItem it;
                ItemInfo(t.levels[h.level].menu, h.item, it);
                // A separator clears the selection, while the frame, where the item is -1, leaves
                // it as it was.
                Select(t, h.level, it.separator() ? -1 : h.item, true);
                if (it.sub)
                    OpenSelectedSub(t, h.level, false);
            }
        } else if (h.where == Hit::Where::Bar) {
            // Moving over the bar switches items only while a pop-up is open or the left button is
            // held; otherwise a selection made by key stays.
            bool buttonHeld = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
            if (h.item >= 0 && h.item != t.barSel && (!t.levels.empty() || buttonHeld))
                SelectBar(t, h.item, true, true);
        } else if (!t.levels.empty()) {
            size_t top = t.levels.size() - 1;
            MenuItem it;
            // Leaving the menus clears the deepest selection, except on an item with a sub-menu.
            if (ItemInfo(t.levels[top].menu, t.levels[top].selected, it) && !it.sub)
                Select(t, top, -1, true);
        }
        return;
    }
    // Presses and releases update the position too, so a move reported at the same spot afterwards
    // is ignored.
    t.pointer = m.pt;
    if (down) {
        if (h.where == Hit::Where::Popup) {
            if (h.item >= 0) {
                Select(t, h.level, h.item, true);
                OpenSelectedSub(t, h.level, false);
            }
        } else if (h.where == Hit::Where::Bar) {
            // A press on the bar item whose pop-up is open closes the menu.
            if (h.item >= 0 && h.item == t.barSel && !t.levels.empty())
                t.done = true;
            else if (h.item >= 0)
                SelectBar(t, h.item, true, true);
        } else {
            t.done = true; // a click elsewhere dismisses the menu, and is used up by it
        }
        return;
    }
    if (up) {
        MenuItem it;
        // Commands are chosen on release, so both click and click again and press, drag and
        // release work. Releasing over a sub-menu, a separator, a disabled item or outside leaves
        // the menu open.
        if (h.where == Hit::Where::Popup && h.item >= 0 && ItemInfo(t.levels[h.level].menu, h.item, it)) {
            if (!it.sub && !it.separator() && !it.disabled())
                Choose(t, it.id);
        } else if (h.where == Hit::Where::Bar && h.item >= 0 && ItemInfo(t.bar, h.item, it)) {
            if (!it.sub && !it.separator() && !it.disabled())
                Choose(t, it.id);
        }
    }
}

void OnMnemonic(Tracker& t, unsigned char ch)
{
    bool inBar = t.levels.empty() && t.barMode;
    // Outside bar mode a level is open at this point: the loop starts with one, and Escape and
    // Left close a level there only while another remains.
    HMENU menu = inBar ? t.bar : t.levels.back().menu;
    int index;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        index = m ? MnemonicIndex(*m, ch) : -1;
    }
    if (index < 0 && t.notify) {
        LRESULT r = SendMessage(t.owner, WM_MENUCHAR, MAKEWPARAM(WORD(ch), WORD(inBar ? 0 : MF_POPUP)),
                                reinterpret_cast<LPARAM>(menu));
        switch (HIWORD(DWORD(r))) {
        case MNC_CLOSE:
            t.done = true;
            return;
        case MNC_EXECUTE:
        case MNC_SELECT:
            index = LOWORD(DWORD(r));
            break;
        default:
            MessageBeep(0);
            return;
        }
    } else if (index < 0) {
        MessageBeep(0);
        return;
    }
    MenuItem it;
    // An index taken from the owner's reply may be out of range; it is refused here.
    if (!ItemInfo(menu, index, it))
        return;
    if (inBar) {
        SelectBar(t, index, true, false);
        if (it.sub)
            Select(t, 0, FirstItem(it.sub, -1, 1), false);
        else if (!it.disabled())
            Choose(t, it.id);
        return;
    }
    size_t level = t.levels.size() - 1;
    Select(t, level, index, false);
    if (it.sub)
        OpenSelectedSub(t, level, true);
    else if (!it.disabled() && !it.separator())
        Choose(t, it.id);
}

void OnKey(Tracker& t, int vk)
{
    bool inBar = t.levels.empty() && t.barMode;
    switch (vk) {
    case VK_ESCAPE:
        // Escape goes back one step: a sub-menu to its parent, a bar's pop-up to the selected bar
        // item. From the bar itself or from a lone pop-up it ends the loop.
        if (!t.levels.empty() && (t.levels.size() > 1 || t.barMode)) {
            CloseAbove(t, t.levels.size() - 1);
            RepaintBar(t);
        } else {
            t.done = true;
        }
        return;
    case VK_MENU:
    case VK_F10:
        t.done = true;
        return;
    case VK_UP:
    case VK_DOWN: {
        if (inBar) {
            if (vk == VK_DOWN)
                SelectBar(t, t.barSel, true, false);
            if (!t.levels.empty()) {
                MenuItem it;
                if (ItemInfo(t.bar, t.barSel, it) && it.sub)
                    Select(t, 0, FirstItem(it.sub, -1, 1), false);
            }
            return;
        }
        size_t level = t.levels.size() - 1;
        // With nothing selected, Up starts from 0 so that the step back wraps to the last item,
        // while Down starts from -1 and reaches item 0.
        int next = FirstItem(t.levels[level].menu, t.levels[level].selected < 0 && vk == VK_UP ? 0 : t.levels[level].selected,
                             vk == VK_DOWN ? 1 : -1);
        Select(t, level, next, false);
        return;
    }
    case VK_LEFT:
        if (t.levels.size() > 1) {
            CloseAbove(t, t.levels.size() - 1);
        } else if (t.barMode) {
            // Noted first, because SelectBar closes the pop-ups. The neighbour opens only if the
            // old item was open.
            bool wasOpen = !t.levels.empty();
            SelectBar(t, FirstItem(t.bar, t.barSel, -1), wasOpen, false);
            MenuItem it;
            if (wasOpen && ItemInfo(t.bar, t.barSel, it) && it.sub)
                Select(t, 0, FirstItem(it.sub, -1, 1), false);
        }
        return;
    case VK_RIGHT: {
        // Right enters a sub-menu if the selected item has one that can open, and otherwise moves
        // along the bar.
        if (!t.levels.empty() && OpenSelectedSub(t, t.levels.size() - 1, true))
            return;
        if (t.barMode) {
            bool wasOpen = !t.levels.empty();
            SelectBar(t, FirstItem(t.bar, t.barSel, 1), wasOpen, false);
            MenuItem it;
            if (wasOpen && ItemInfo(t.bar, t.barSel, it) && it.sub)
                Select(t, 0, FirstItem(it.sub, -1, 1), false);
        }
        return;
    }
    case VK_RETURN: {
        MenuItem it;
        if (inBar) {
            if (ItemInfo(t.bar, t.barSel, it)) {
                if (it.sub) {
                    SelectBar(t, t.barSel, true, false);
                    Select(t, 0, FirstItem(it.sub, -1, 1), false);
                } else if (!it.disabled()) {
                    Choose(t, it.id);
                }
            }
            return;
        }
        size_t level = t.levels.size() - 1;
        if (!ItemInfo(t.levels[level].menu, t.levels[level].selected, it))
            return;
        // Enter on a disabled item ends the loop without a command; with nothing selected it was
        // ignored above.
        if (it.sub)
            OpenSelectedSub(t, level, true);
        else if (!it.disabled() && !it.separator())
            Choose(t, it.id);
        else
            t.done = true;
        return;
    }
    default:
        break;
    }
    // The loop drops WM_CHAR, so mnemonics are worked out from the key itself. Keys without a
    // character give 0 and dead keys have the top bit set; the range check rejects both.
    UINT ch = MapVirtualKey(UINT(vk), MAPVK_VK_TO_CHAR);
    if (ch > ' ' && ch < 0x7F)
        OnMnemonic(t, static_cast<unsigned char>(ch));
}

bool MenusAlive(const Tracker& t)
{
    if (t.root && !IsMenu(t.root))
        return false;
    for (const Level& l : t.levels)
        if (!IsMenu(l.menu))
            return false;
    return true;
}

void RunLoop(Tracker& t)
{
    // The pointer stands where it was when the click that opened the menu came, or where it
    // rests when a key opened it.
    const DWORD opened = GetMessagePos();
    // The message position packs two signed 16-bit values; without the SHORT casts a coordinate of
    // -10 left of the main screen would read as 65526.
    t.pointer = POINT{SHORT(LOWORD(opened)), SHORT(HIWORD(opened))};
    if (t.byKey)
        GetCursorPos(&t.pointer);
    // The capture brings mouse input outside the owner to this loop as well. Losing it later is
    // taken as a cancel.
    SetCapture(t.owner);
    while (!t.done) {
        if (!MenusAlive(t) || GetCapture() != t.owner || !IsWindow(t.owner)) {
            t.done = true;
            t.chosen = false;
            break;
        }
        MSG m;
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (t.notify) {
                HWND menuWindow = t.levels.empty() ? t.owner : t.levels.back().window;
                SendMessage(t.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(menuWindow));
            }
            // The WM_ENTERIDLE handler may have ended the loop or posted messages, so both are
            // checked before waiting; WaitMessage would not return for a message already in the
            // queue and seen.
            if (t.done)
                break;
            if (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE))
                WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            // The quit message was removed from the queue, so it is posted again for the outer
            // message loop to see.
            PostQuitMessage(int(m.wParam));
            t.done = true;
            break;
        }
        bool mouse = (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                     (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK);
        if (mouse) {
            OnMouse(t, m);
            continue;
        }
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            OnKey(t, int(m.wParam));
            continue;
        }
        if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_CHAR || m.message == WM_SYSCHAR)
            continue;
        DispatchMessage(&m);
    }
    // A choice ends the loop before its own check runs again, so a menu destroyed meanwhile is
    // caught here.
    if (!MenusAlive(t))
        t.chosen = false;
    // Clears up in order: the pop-ups close, the bar is repainted without a selection, and the
    // capture is released if the owner still holds it. The last WM_MENUSELECT, with flags 0xFFFF
    // and no menu, tells the owner that the menu is closed.
    CloseAbove(t, 0);
    {
        Lock lock = LockState();
        t.barSel = -1;
    }
    RepaintBar(t);
    if (GetCapture() == t.owner)
        ReleaseCapture();
    if (t.notify && IsWindow(t.owner))
        SendMessage(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

// Installs the tracker for the duration of a loop; false when one runs already.
struct TrackerScope
{
    bool ok;
    explicit TrackerScope(Tracker* t)
    {
        Lock lock = LockState();
        ok = g_tracker == nullptr;
        if (ok)
            g_tracker = t;
    }
    ~TrackerScope()
    {
        // A scope that was refused must not clear the pointer of the loop that is running.
        if (!ok)
            return;
        Lock lock = LockState();
        g_tracker = nullptr;
    }
};

void UpdateSystemMenu(HWND hwnd, HMENU sys)
{
    // Matches the commands to the window's present state: a maximized window can be restored but
    // not moved, sized or maximized, while a minimized one can still be moved.
    DWORD style = StyleOf(hwnd);
    bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    auto set = [&](UINT id, bool enabled) { EnableMenuItem(sys, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); };
    set(UINT(SC_RESTORE), minimized || maximized);
    set(UINT(SC_MOVE), !maximized);
    set(UINT(SC_SIZE), (style & WS_THICKFRAME) && !minimized && !maximized);
    set(UINT(SC_MINIMIZE), (style & WS_MINIMIZEBOX) && !minimized);
    set(UINT(SC_MAXIMIZE), (style & WS_MAXIMIZEBOX) && !maximized);
    set(UINT(SC_CLOSE), !(ClassStyleOf(hwnd) & CS_NOCLOSE));
}

} // namespace

int BarSelection(HWND hwnd)
{
    Lock lock = LockState();
    // The owner is compared so that other windows' bars show no selection.
    if (g_tracker && g_tracker->barMode && g_tracker->owner == hwnd)
        return g_tracker->barSel;
    return -1;
}

bool IsMenuLoopActive()
{
    return Current() != nullptr;
}

void CancelMenuLoop()
{
    DWORD thread = 0;
    {
        Lock lock = LockState();
        if (!g_tracker)
            return;
        g_tracker->done = true;
        g_tracker->chosen = false;
        if (WmWindow* w = Find(g_tracker->owner))
            thread = w->thread;
    }
    // The loop may be asleep in WaitMessage and would not notice the flag until the next input.
    // The wake-up comes after the lock is released.
    if (thread)
        detail::WakeThread(thread);
}

void TrackMenuBar(HWND hwnd, bool fromMouse, POINT screen, UINT key, bool systemMenu)
{
    Tracker t;
    t.owner = hwnd;
    t.byKey = !fromMouse;
    HMENU bar = GetMenu(hwnd);
    if (!systemMenu && !IsMenu(bar)) {
        if (key)
            MessageBeep(0);
        return;
    }
    int keyIndex = -1;
    // The mnemonic is looked up before the session starts, so a key that matches nothing beeps
    // without the owner hearing of a menu loop.
    if (!systemMenu && key) {
        Lock lock = LockState();
        MenuObject* m = FindMenu(bar);
        keyIndex = m ? MnemonicIndex(*m, static_cast<unsigned char>(key)) : -1;
        if (keyIndex < 0) {
            lock.unlock();
            MessageBeep(0);
            return;
        }
    }
    // Declared after t and so destroyed before it: g_tracker never points at a tracker that is
    // gone.
    TrackerScope scope(&t);
    if (!scope.ok)
        return;
    HMENU sys = nullptr;
    if (systemMenu) {
        if (!(StyleOf(hwnd) & WS_SYSMENU))
            return;
        sys = GetSystemMenu(hwnd, FALSE);
        UpdateSystemMenu(hwnd, sys);
        t.system = true;
        t.root = sys;
    } else {
        t.barMode = true;
        t.bar = bar;
        t.root = bar;
    }
    SendMessage(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(t.root), 0);
    if (systemMenu) {
        NonClientLayout l = ComputeLayout(hwnd);
        RECT w;
        GetWindowRect(hwnd, &w);
        RECT anchor = l.hasIcon ? l.sysIcon : l.captionRect;
        OffsetRect(&anchor, w.left, w.top);
        // Stretched to the bottom of the caption so that the menu drops below it, not just below
        // the icon.
        anchor.bottom = w.top + l.captionRect.bottom;
        // A click outside the anchor, such as one further along the caption, opens the menu at the
        // pointer; a key or a click on the icon opens it under the caption.
        bool opened = fromMouse && !PtInRect(&anchor, screen)
                          ? ShowLevel(t, sys, 0, true, screen, RECT{}, false)
                          : ShowLevel(t, sys, 0, false, POINT{}, RECT{anchor.left, anchor.top, anchor.left, anchor.bottom}, true);
        if (opened && key == ' ')
            Select(t, 0, FirstItem(sys, -1, 1), false);
        if (opened)
            RunLoop(t);
    } else if (fromMouse) {
        RECT r = BarScreenRect(hwnd);
        int item = BarItemAt(bar, POINT{screen.x - r.left, screen.y - r.top});
        if (item >= 0) {
            SelectBar(t, item, true, true);
            MenuItem it;
            // A command on the bar itself is chosen by releasing the button over it.
            RunLoop(t);
            (void)it;
        }
    } else if (key) {
        MenuItem it;
        ItemInfo(bar, keyIndex, it);
        SelectBar(t, keyIndex, true, false);
        if (it.sub)
            Select(t, 0, FirstItem(it.sub, -1, 1), false);
        else if (!it.disabled())
            Choose(t, it.id);
        // A command directly on the bar has already been chosen by its key, so no loop runs and
        // only the bar's selection is cleared.
        if (!t.done)
            RunLoop(t);
        else
            SelectBar(t, -1, false, false);
    } else {
        // No key was given: the first bar item is selected with its pop-up closed, and the keys
        // take over from there.
        SelectBar(t, FirstItem(bar, -1, 1), false, false);
        RunLoop(t);
    }
    if (t.done && !t.levels.empty())
        CloseAbove(t, 0);
    SendMessage(hwnd, WM_EXITMENULOOP, FALSE, 0);
    // Posted, not sent, so the owner handles the command from its own message loop after this call
    // has returned and the session is over.
    if (t.chosen && IsWindow(hwnd))
        PostMessage(hwnd, t.system ? WM_SYSCOMMAND : WM_COMMAND, t.command, 0);
}

} // namespace wm

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*)
{
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Tracker t;
    t.owner = owner;
    t.flags = flags;
    t.notify = !(flags & TPM_NONOTIFY);
    t.root = menu;
    TrackerScope scope(&t);
    if (!scope.ok)
        return FALSE;
    if (t.notify) {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    }
    // The owner's handlers for the messages above may have destroyed the menu.
    if (IsMenu(menu) && ShowLevel(t, menu, 0, true, POINT{x, y}, RECT{}, false))
        RunLoop(t);
    else
        CloseAbove(t, 0);
    if (t.notify && IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    // With TPM_RETURNCMD the id is the answer and no WM_COMMAND is posted; 0 means nothing was
    // chosen. Without it the answer is TRUE even when the menu was dismissed.
    if (flags & TPM_RETURNCMD)
        return t.chosen ? BOOL(t.command) : 0;
    if (t.chosen && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, t.command, 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    if (!IsMenuLoopActive())
        return FALSE;
    // Only marks the session as ended; the loop closes its pop-ups itself when it next runs.
    CancelMenuLoop();
    return TRUE;
}

} // namespace win
