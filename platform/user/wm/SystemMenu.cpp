// The system menu: each window's own copy of Restore, Move, Size, Minimize, Maximize and Close.

#include "platform/user/wm/Menu.h"
#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace wm {

// Builds a system menu for a window on first request and keeps its handle in the window record.
// GetSystemMenu hands out the kept menu, or drops it on revert so that a later request builds a
// fresh one. DestroyWindowMenus releases the menus at the end.
HMENU DefaultSystemMenu(HWND)
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, UINT(SC_CLOSE), FALSE);
    return menu;
}

void DestroyWindowMenus(HWND hwnd, HMENU bar, HMENU sysMenu)
{
    bool ownsBar = false;
    {
        Lock lock = LockState();
        MenuObject* m = FindMenu(bar);
        // A bar is destroyed only if it is still attached to this window; a handle that no longer
        // names a menu is skipped.
        ownsBar = m && m->barOwner == hwnd;
    }
    if (ownsBar)
        DestroyMenu(bar);
    if (sysMenu)
        DestroyMenu(sysMenu);
}

} // namespace wm

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    HMENU old = nullptr;
    {
        LockedWindow w(hwnd);
        if (!w)
            return nullptr;
        if (!revert && w->sysMenu && FindMenu(w->sysMenu))
            return w->sysMenu;
        old = w->sysMenu;
        // Cleared under the lock, so no other caller is handed the old menu while it is destroyed.
        w->sysMenu = nullptr;
    }
    if (old && IsMenu(old))
        DestroyMenu(old);
    if (revert)
        return nullptr;
    HMENU fresh = DefaultSystemMenu(hwnd);
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd))
        w->sysMenu = fresh;
    return fresh;
}

} // namespace win
