// Menus as data: creating, loading from resources, changing items by command or by position,
// and attaching a menu bar to a window.

#include "platform/user/wm/Menu.h"

#include "platform/base/HandleTable.h"
#include "platform/base/Utf8.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace win {

using namespace wm;

namespace wm {

namespace {

// The table is allocated on first use and never deleted, so it remains usable while other statics
// are destroyed at exit.
HandleTable<MenuObject>& Menus()
{
    static auto* table = new HandleTable<MenuObject>;
    return *table;
}

// Every menu found by handle in this process; the table keeps them alive.
std::unordered_map<HMENU, std::shared_ptr<MenuObject>>& Live()
{
    // NewMenu and DestroyMenu must change this map and Menus() together; FindMenu looks only here.
    static auto* live = new std::unordered_map<HMENU, std::shared_ptr<MenuObject>>;
    return *live;
}

// Folds ASCII letters only and ignores the locale, so bytes of multibyte characters pass through
// unchanged.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Fills an item from AppendMenu-style flags.
bool ItemFromFlags(UINT flags, UINT_PTR newItem, LPCSTR text, MenuItem& item)
{
    // Starting from a blank item keeps old state, text or submenu from leaking into the new one.
    item = MenuItem{};
    if (flags & MF_POPUP) {
        // With MF_POPUP the id argument is really a menu handle, and it must name a live menu or
        // the item is refused.
        item.sub = reinterpret_cast<HMENU>(newItem);
        if (!FindMenu(item.sub))
            return false;
        item.id = UINT(newItem);
    } else {
        item.id = UINT(newItem);
    }
    // The first matching kind wins: separator, then owner-draw, then bitmap. For the last two the
    // text argument is no string but an application value or a bitmap handle, so it is stored
    // without being read.
    if (flags & MF_SEPARATOR) {
        item.type = MFT_SEPARATOR;
        item.id = 0;
    } else if (flags & MF_OWNERDRAW) {
        item.type = MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (flags & MF_BITMAP) {
        item.type = MFT_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
    } else if (text) {
        item.text = text;
    }
    // Or-ed in so that the kind chosen above is kept; the break and justify bits can go with each
    // kind.
    item.type |= flags & (MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    return true;
}

} // namespace

// The raw pointer is good only while the menu stays in the map, so hold the state lock for as long
// as it is used.
MenuObject* FindMenu(HMENU menu)
{
    auto it = Live().find(menu);
    return it == Live().end() ? nullptr : it->second.get();
}

// Takes no lock itself; CreateMenu and CreatePopupMenu hold it around the call. The object is
// shared by the table and the map, and a failed table add leaves the map untouched.
HMENU NewMenu(bool popup)
{
    auto m = std::make_shared<MenuObject>();
    m->popup = popup;
    auto h = reinterpret_cast<HMENU>(Menus().add(m));
    if (h)
        Live()[h] = m;
    return h;
}

// By position, only this menu is examined. By command, submenus are searched depth first, so owner
// may come back as a submenu, and index counts within owner, not within menu. Both outputs are
// written only on success.
bool LocateItem(HMENU menu, UINT item, UINT flags, HMENU& owner, size_t& index)
{
    MenuObject* m = FindMenu(menu);
    if (!m)
        return false;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return false;
        owner = menu;
        index = item;
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // An item that opens a submenu is never matched by its own id, which holds handle bits
        // when it came from ItemFromFlags; only its contents are searched.
        if (it.sub) {
            if (LocateItem(it.sub, item, flags, owner, index))
                return true;
            continue;
        }
        // Separators are skipped because ItemFromFlags gives them id 0, which would otherwise
        // answer a search for command 0.
        if (!it.separator() && it.id == item) {
            owner = menu;
            index = i;
            return true;
        }
    }
    return false;
}

// Returns the position of the first item whose marked letter matches, ignoring ASCII case, or -1.
// In "Save && E&xit" the doubled ampersand is passed over and 'x' is the mnemonic.
int MnemonicIndex(const MenuObject& m, unsigned char ch)
{
    char want = Lower(char(ch));
    for (size_t i = 0; i < m.items.size(); ++i) {
        const std::string& t = m.items[i].text;
        // Written as k + 1 < size so that empty text does not underflow and a trailing ampersand
        // is not read as a mark.
        for (size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != '&')
                continue;
            if (t[k + 1] == '&') {
                ++k;
                continue;
            }
            if (Lower(t[k + 1]) == want)
                return int(i);
            // Only the first marked letter of an item counts; go on to the next item.
            break;
        }
    }
    return -1;
}

void MenuChanged(HMENU menu)
{
    // Called with the lock held: the owner's frame owes WM_NCPAINT.
    MenuObject* m = FindMenu(menu);
    if (!m)
        return;
    // barOwner may be out of date if the window has since been given another menu, so the window
    // must still name this menu before it is repainted.
    if (WmWindow* w = Find(m->barOwner); w && w->menu == menu && IsVisible(*w)) {
        w->ncPaint = true;
        NotePaintState(*w);
    }
    // Every item loses its measurement, not just the changed one. This happens for pop-ups and
    // hidden windows too, which skip the repaint above.
    for (auto& item : m->items)
        item.measured = false;
}

} // namespace wm

HMENU CreateMenu()
{
    Lock lock = LockState();
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    Lock lock = LockState();
    return NewMenu(true);
}

// Destroys the menu and everything below it. The handle is erased before the submenus are visited,
// so a menu reached a second time fails the lookup and the recursion ends.
BOOL DestroyMenu(HMENU menu)
{
    std::vector<HMENU> subs;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(menu);
        if (!m) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        // The submenu handles are copied because the object may be gone after the erase below, and
        // the recursive calls must run with the lock released, since each takes it again.
        for (const MenuItem& it : m->items)
            if (it.sub)
                subs.push_back(it.sub);
        Live().erase(menu);
        Menus().remove(reinterpret_cast<uintptr_t>(menu));
    }
    for (HMENU s : subs)
        DestroyMenu(s);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    Lock lock = LockState();
    return FindMenu(menu) ? TRUE : FALSE;
}

// Builds the tree through the public calls, each of which takes the lock for itself, so no lock
// may be held here.
HMENU LoadMenuIndirect(const MenuTemplate& menuTemplate)
{
    std::function<bool(HMENU, const std::vector<MenuItemTemplate>&, int)> fill =
        [&](HMENU target, const std::vector<MenuItemTemplate>& items, int depth) {
            for (const MenuItemTemplate& t : items) {
                if (t.flags & MF_POPUP) {
                    // Bounds the recursion: pop-ups are accepted at depths 0 to 16, giving at most
                    // 17 nested levels, and a deeper one makes the whole load fail.
                    if (depth > 16)
                        return false;
                    HMENU sub = CreatePopupMenu();
                    if (!fill(sub, t.items, depth + 1) ||
                        !AppendMenu(target, (t.flags & ~MF_POPUP) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                                    t.text.c_str()))
                        return false;
                } else if (t.flags & MF_SEPARATOR) {
                    AppendMenu(target, MF_SEPARATOR, 0, nullptr);
                } else {
                    // The result is not checked, so a plain item or separator that cannot be added
                    // does not stop the load, unlike a pop-up.
                    AppendMenu(target, t.flags, t.id, t.text.c_str());
                }
            }
            return true;
        };
    HMENU menu = CreateMenu();
    if (!fill(menu, menuTemplate.items, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    std::optional<MenuTemplate> t = LoadMenuTemplate(instance, ResourceId(name));
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return LoadMenuIndirect(*t);
}

HMENU GetMenu(HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    // Child windows have no menu bar, in line with SetMenu, which refuses them.
    if (!w || w->parent)
        return nullptr;
    return w->menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    {
        // The inner block ends the lock before SetWindowPos, which can send messages to the
        // window's procedure.
        LockedWindow w(hwnd);
        if (!w)
            return FALSE;
        // A child has no menu bar: its handle is no window to give one to.
        if (w->parent || (StyleOf(hwnd) & WS_CHILD)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // A null menu is valid and takes the bar away; a handle that is not null must be live.
        if (menu && !FindMenu(menu)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        w->menu = menu;
        // This back link is how MenuChanged finds the window whose frame must be redrawn.
        if (MenuObject* m = FindMenu(menu))
            m->barOwner = hwnd;
    }
    // Nothing moves or resizes; SWP_FRAMECHANGED has the client area worked out again, because a
    // bar takes height from it and removing one gives it back.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    HMENU menu;
    {
        LockedWindow w(hwnd);
        if (!w)
            return FALSE;
        menu = w->menu;
        if (MenuObject* m = FindMenu(menu)) {
            m->barOwner = hwnd;
            for (auto& item : m->items)
                item.measured = false;
        }
    }
    // A bar that now needs another height changes the client area.
    RECT window, client;
    GetWindowRect(hwnd, &window);
    // Both client rectangles are compared relative to the window's corner: for a window at y 50, a
    // client area starting at y 90 becomes 40.
    OffsetRect(&window, -window.left, -window.top);
    RECT expected = DefaultClientRect(hwnd, window);
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        client = w->client;
        OffsetRect(&client, -w->rect.left, -w->rect.top);
    }
    if (!EqualRect(&client, &expected))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The repaint is requested whether or not the frame changed. The window is looked up again
    // because it may have been destroyed while the lock was released.
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd); w && IsVisible(*w)) {
        w->ncPaint = true;
        NotePaintState(*w);
    }
    return TRUE;
}

// Null means either a bad menu or position, or an item that opens no submenu.
HMENU GetSubMenu(HMENU menu, int position)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size())
        return nullptr;
    return m->items[size_t(position)].sub;
}

int GetMenuItemCount(HMENU menu)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return int(m->items.size());
}

// UINT(-1) stands both for a bad position and for an item that opens a submenu, since such an item
// has no command.
UINT GetMenuItemID(HMENU menu, int position)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size())
        return UINT(-1);
    const MenuItem& it = m->items[size_t(position)];
    return it.sub ? UINT(-1) : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, flags, owner, index))
        return UINT(-1);
    // Look the item up in owner, not menu: a search by command may have ended in a submenu.
    const MenuItem& it = FindMenu(owner)->items[index];
    UINT state = it.state | (it.type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBREAK | MF_MENUBARBREAK));
    if (it.sub) {
        MenuObject* sub = FindMenu(it.sub);
        // The submenu's item count goes above the low byte, so a pop-up with 3 items adds 0x300 to
        // MF_POPUP. A submenu destroyed on its own counts as 0.
        state |= MF_POPUP | (UINT(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, flags, owner, index))
        return 0;
    const std::string& t = FindMenu(owner)->items[index].text;
    // Without a buffer the full length is returned, not counting the terminator, so a caller can
    // size one.
    if (!buffer || size <= 0)
        return int(t.size());
    return CopyTextCut(t, buffer, size);
}

// Inserts before the item found. The same flags word says how to read position and what the new
// item is, and a search by command may put the item into a submenu.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    Lock lock = LockState();
    MenuItem item;
    if (!FindMenu(menu) || !ItemFromFlags(flags, newItem, text, item)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    HMENU owner = menu;
    // These defaults stand when position is UINT(-1), which skips the search and appends.
    size_t index = FindMenu(menu)->items.size();
    if (position != UINT(-1) && !LocateItem(menu, position, flags, owner, index)) {
        // An unknown command is an error, whereas a position past the end falls through and
        // appends.
        if (!(flags & MF_BYPOSITION))
            return FALSE;
        owner = menu;
        index = FindMenu(menu)->items.size(); // past the end: appended, as on the platform
    }
    MenuObject* m = FindMenu(owner);
    m->items.insert(m->items.begin() + long(index), item);
    MenuChanged(owner);
    // When the item went into a submenu, the second call is what reaches the window whose bar is
    // menu; when both are the same menu it merely repeats the first.
    MenuChanged(menu);
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    return InsertMenu(menu, UINT(-1), flags | MF_BYPOSITION, newItem, text);
}

// Replaces the whole item, state and data included; nothing of the old one is merged into the new.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    MenuItem item;
    if (!LocateItem(menu, position, flags, owner, index) || !ItemFromFlags(flags, newItem, text, item))
        return FALSE;
    MenuObject* m = FindMenu(owner);
    MenuItem& old = m->items[index];
    if (old.sub && old.sub != item.sub && !(flags & MF_POPUP)) {
        // The replaced pop-up is destroyed, as the platform does.
        HMENU gone = old.sub;
        // The item is overwritten before the lock is released, so no one sees the menu still
        // naming the handle being destroyed. DestroyMenu takes the lock itself, and afterwards
        // only handles are used, because the references may no longer hold.
        old = item;
        lock.unlock();
        DestroyMenu(gone);
        lock.lock();
    } else {
        old = item;
    }
    MenuChanged(owner);
    MenuChanged(menu);
    return TRUE;
}

namespace {

// Takes the item out of its menu; false when there is none. sub: the item's submenu, if any.
bool TakeItemOut(HMENU menu, UINT position, UINT flags, HMENU& sub)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, position, flags, owner, index))
        return false;
    MenuObject* m = FindMenu(owner);
    // Read before the erase, which destroys the item; what becomes of the submenu is left to the
    // caller.
    sub = m->items[index].sub;
    m->items.erase(m->items.begin() + long(index));
    MenuChanged(owner);
    MenuChanged(menu);
    return true;
}

} // namespace

// The submenu is left alive and its handle stays valid, so the caller may attach it elsewhere or
// must destroy it. DeleteMenu destroys it instead.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU sub = nullptr;
    return TakeItemOut(menu, position, flags, sub) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU sub = nullptr;
    if (!TakeItemOut(menu, position, flags, sub))
        return FALSE;
    // Outside the lock: destroying the submenu takes it again.
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

// Returns the earlier grayed and disabled bits, or -1 when the item is not found. The enable
// argument also carries the lookup mode, and with neither bit set it enables the item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, enable, owner, index))
        return -1;
    MenuItem& it = FindMenu(owner)->items[index];
    UINT old = it.state & (MF_GRAYED | MF_DISABLED);
    it.state = (it.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    // Setting the state an item already has causes no repaint and keeps the measurements.
    if (old != (it.state & (MF_GRAYED | MF_DISABLED)))
        MenuChanged(owner);
    return BOOL(old);
}

// Returns the earlier check, 0 or MF_CHECKED, so DWORD(-1) cannot be mistaken for a state.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, check, owner, index))
        return DWORD(-1);
    MenuItem& it = FindMenu(owner)->items[index];
    DWORD old = it.state & MF_CHECKED;
    it.state = (it.state & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    Lock lock = LockState();
    HMENU owner;
    size_t a, b, c;
    if (!LocateItem(menu, first, flags, owner, a))
        return FALSE;
    HMENU o2, o3;
    // All three items must lie in the same menu, since a search by command could find them in
    // different submenus and the positions would not be comparable.
    if (!LocateItem(menu, last, flags, o2, b) || o2 != owner || !LocateItem(menu, check, flags, o3, c) || o3 != owner)
        return FALSE;
    // The ends may be given in either order; the loop needs them ascending.
    if (a > b)
        std::swap(a, b);
    MenuObject* m = FindMenu(owner);
    for (size_t i = a; i <= b; ++i) {
        MenuItem& it = m->items[i];
        // If the chosen item lies outside the range, the whole range is unchecked and nothing is
        // checked. Unchecked items keep the radio type they already have.
        if (i == c) {
            it.state |= MF_CHECKED;
            it.type |= MFT_RADIOCHECK;
        } else {
            it.state &= ~MF_CHECKED;
        }
    }
    return TRUE;
}

// UINT(-1) clears the default. Unlike LocateItem, the search by command stays in this menu and
// does not enter submenus.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return FALSE;
    size_t index = 0;
    HMENU owner = menu;
    bool none = item == UINT(-1);
    if (!none) {
        if (byPosition) {
            if (item >= m->items.size())
                return FALSE;
            index = item;
        } else {
            auto it = std::find_if(m->items.begin(), m->items.end(), [&](const MenuItem& x) { return !x.sub && x.id == item; });
            if (it == m->items.end())
                return FALSE;
            index = size_t(it - m->items.begin());
        }
    }
    // Clearing the mark on all other items keeps at most one default in the menu.
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (!none && i == index)
            m->items[i].state |= MF_DEFAULT;
        else
            m->items[i].state &= ~MF_DEFAULT;
    }
    MenuChanged(owner);
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags)
{
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return UINT(-1);
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        if (!(it.state & MF_DEFAULT))
            continue;
        // A disabled default ends the search with no result, unless the caller asks for disabled
        // ones.
        if (it.disabled() && !(flags & GMDI_USEDISABLED))
            return UINT(-1);
        if (it.sub && (flags & GMDI_GOINTOPOPUPS)) {
            HMENU sub = it.sub;
            lock.unlock();
            UINT inner = GetMenuDefaultItem(sub, byPosition, flags);
            // When the submenu has no usable default, the item that opens it is the answer.
            if (inner != UINT(-1))
                return inner;
            lock.lock();
        }
        return byPosition ? UINT(i) : it.id;
    }
    return UINT(-1);
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite)
{
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, hilite, owner, index))
        return FALSE;
    MenuItem& it = FindMenu(owner)->items[index];
    if (hilite & MF_HILITE)
        it.state |= MF_HILITE;
    else
        it.state &= ~MF_HILITE;
    // The window comes from the argument, not from barOwner, and the items keep their
    // measurements, since a highlight does not go through MenuChanged.
    if (WmWindow* w = Find(hwnd); w && IsVisible(*w)) {
        w->ncPaint = true;
        NotePaintState(*w);
    }
    return TRUE;
}

// Only the fields named in fMask are written; the rest of the structure is left as the caller had
// it.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info)
{
    if (!info)
        return FALSE;
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, owner, index))
        return FALSE;
    const MenuItem& it = FindMenu(owner)->items[index];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = it.type;
    if (info->fMask & MIIM_STATE)
        info->fState = it.state;
    if (info->fMask & MIIM_ID)
        info->wID = it.id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = it.sub;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = it.data;
    if (info->fMask & MIIM_BITMAP)
        info->hbmpItem = it.bitmap;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        // Copies at most cch - 1 bytes plus the terminator, then sets cch to the full length:
        // "Options" with cch 5 gives "Opti" and cch 7. A null buffer just asks for the length.
        if (info->dwTypeData && info->cch > 0) {
            size_t n = std::min(it.text.size(), size_t(info->cch - 1));
            std::memcpy(info->dwTypeData, it.text.data(), n);
            info->dwTypeData[n] = '\0';
        }
        info->cch = UINT(it.text.size());
    }
    return TRUE;
}

namespace {

// Fields outside fMask keep their value, which is the old one when an item is changed and the
// default when one is inserted.
void ApplyInfo(MenuItem& it, const MENUITEMINFO* info)
{
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        it.type = info->fType;
    if (info->fMask & MIIM_STATE)
        it.state = info->fState;
    if (info->fMask & MIIM_ID)
        it.id = info->wID;
    if (info->fMask & MIIM_SUBMENU)
        it.sub = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        it.data = info->dwItemData;
    if (info->fMask & MIIM_BITMAP)
        it.bitmap = info->hbmpItem;
    // MIIM_STRING always means text. The older MIIM_TYPE means text only when the type is not a
    // separator, bitmap or owner-draw item, as dwTypeData is no string for those. A null pointer
    // empties the text.
    if ((info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && !(info->fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))))
        it.text = info->dwTypeData ? info->dwTypeData : "";
    it.measured = false;
}

} // namespace

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info)
{
    if (!info)
        return FALSE;
    Lock lock = LockState();
    HMENU owner;
    size_t index;
    if (!LocateItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, owner, index))
        return FALSE;
    ApplyInfo(FindMenu(owner)->items[index], info);
    MenuChanged(owner);
    return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info)
{
    if (!info)
        return FALSE;
    Lock lock = LockState();
    MenuObject* m = FindMenu(menu);
    if (!m)
        return FALSE;
    HMENU owner = menu;
    size_t index = m->items.size();
    // Unlike InsertMenu, an unknown command is no failure here: the item is appended to menu
    // itself, as it is for a position past the end.
    if (!LocateItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, owner, index)) {
        owner = menu;
        index = m->items.size();
    }
    MenuItem it;
    ApplyInfo(it, info);
    MenuObject* target = FindMenu(owner);
    target->items.insert(target->items.begin() + long(index), it);
    MenuChanged(owner);
    return TRUE;
}

DWORD GetMenuCheckMarkDimensions()
{
    // Width in the low word, height in the high word: 13 by 13 packs to 0x000D000D.
    return MAKELONG(WORD(GetSystemMetrics(SM_CXMENUCHECK)), WORD(GetSystemMetrics(SM_CYMENUCHECK)));
}

} // namespace win
