// Accelerator tables and TranslateAccelerator.

#include "platform/base/HandleTable.h"
#include "platform/user/wm/Menu.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace {

// Keeps accelerator tables as shared vectors in one handle table and turns key messages into menu
// commands. Loading and creating both end in AddTable, whose handle the copy, destroy and
// translate calls look up again. TranslateAccelerator takes the first entry that matches the
// message, asks PrepareMenuFor whether the window's menu holds the command and has it enabled,
// falls back to the system menu, and then sends the command. The state lock covers the lookups but
// is released before messages are sent.
HandleTable<std::vector<ACCEL>>& Tables()
{
    static auto* table = new HandleTable<std::vector<ACCEL>>;
    return *table;
}

HACCEL AddTable(std::vector<ACCEL> entries)
{
    return reinterpret_cast<HACCEL>(Tables().add(std::make_shared<std::vector<ACCEL>>(std::move(entries))));
}

bool Down(int vk)
{
    // The high bit of the SHORT is set while the key is held, which makes it negative; the low
    // toggle bit has no effect on the test.
    return GetKeyState(vk) < 0;
}

// Before a command that a menu item also gives, the menu is told as if it were opened, so that
// its items are enabled as they would be shown; answers whether the item is enabled.
bool PrepareMenuFor(HWND hwnd, HMENU menu, UINT command, bool& inMenu)
{
    inMenu = false;
    if (!IsMenu(menu))
        return true;
    HMENU owner;
    size_t index;
    {
        Lock lock = LockState();
        if (!LocateItem(menu, command, MF_BYCOMMAND, owner, index))
            return true;
    }
    inMenu = true;
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (!sub)
            continue;
        Lock lock = LockState();
        HMENU o2;
        size_t i2;
        bool holds = LocateItem(sub, command, MF_BYCOMMAND, o2, i2);
        // Dropped before the send, so that the window procedure does not run under this lock.
        lock.unlock();
        if (holds) {
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(WORD(i), 0));
            break;
        }
    }
    // Read after the init messages, because their handlers may just have grayed or enabled the
    // item. UINT(-1) means the item is gone by now, and that counts as enabled.
    UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    return state == UINT(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    std::optional<std::vector<ACCEL>> t = LoadAcceleratorTable(instance, ResourceId(name));
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return AddTable(std::move(*t));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return Tables().remove(reinterpret_cast<uintptr_t>(table)) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count)
{
    auto t = Tables().find(reinterpret_cast<uintptr_t>(table));
    if (!t)
        return 0;
    // A null buffer asks for the size: a table of 5 entries gives 5 and copies nothing.
    if (!entries)
        return int(t->size());
    int n = std::min<int>(count, int(t->size()));
    std::copy_n(t->begin(), n, entries);
    return n;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg)
{
    if (!msg || !hwnd)
        return 0;
    auto t = Tables().find(reinterpret_cast<uintptr_t>(table));
    if (!t)
        return 0;
    UINT m = msg->message;
    bool key = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    bool chr = m == WM_CHAR || m == WM_SYSCHAR;
    if (!key && !chr)
        return 0;
    const ACCEL* found = nullptr;
    for (const ACCEL& a : *t) {
        if (a.fVirt & FVIRTKEY) {
            if (!key || WPARAM(a.key) != msg->wParam)
                continue;
            // Modifiers must match both ways: an entry for Ctrl+S does not fire while Ctrl+Shift+S
            // is held.
            if (Down(VK_SHIFT) != bool(a.fVirt & FSHIFT) || Down(VK_CONTROL) != bool(a.fVirt & FCONTROL) ||
                Down(VK_MENU) != bool(a.fVirt & FALT))
                continue;
        } else {
            if (!chr || WPARAM(a.key) != msg->wParam)
                continue;
            // Character entries take Alt from the kind of message, so FALT matches WM_SYSCHAR and
            // its absence matches WM_CHAR.
            if (bool(a.fVirt & FALT) != (m == WM_SYSCHAR))
                continue;
        }
        found = &a;
        break;
    }
    if (!found)
        return 0;
    // Copied out before any message is sent, so nothing below reads the table if a handler
    // destroys it.
    UINT command = found->cmd;
    HMENU sys;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        sys = w ? w->sysMenu : nullptr;
    }
    bool inMenu = false;
    bool enabled = PrepareMenuFor(hwnd, GetMenu(hwnd), command, inMenu);
    bool system = false;
    // The window's own menu wins; the system menu decides only for commands not found there.
    if (!inMenu && sys) {
        HMENU owner;
        size_t index;
        Lock lock = LockState();
        system = LocateItem(sys, command, MF_BYCOMMAND, owner, index);
        if (system)
            enabled = !FindMenu(owner)->items[index].disabled();
    }
    // The init messages may have destroyed the window. In WM_COMMAND, a high word of 1 marks an
    // accelerator as the source.
    if (enabled && IsWindow(hwnd)) {
        if (system)
            SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
        else
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(command), 1), 0);
    }
    // A matched key counts as handled even if its item is disabled and nothing was sent.
    return 1;
}

} // namespace win
