/*
 * Wraps the menu calls of the window system around one handle. Creating and loading go through
 * Attach, which takes a handle only when it is not null and none is held yet, and the destructor
 * destroys what is still held. The item methods pass their arguments on with that handle, so the
 * flags decide whether an item number means a command id or a position.
 */
#include "platform/framework/CMenu.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/HandleMaps.h"

#include <vector>

namespace win {

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return detail::TemporaryMenu(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach empties m_hMenu before the menu is destroyed, so a later call or the destructor finds
    // null and does nothing.
    return ::win::DestroyMenu(Detach());
}

BOOL CMenu::CreateMenu()
{
    return Attach(::win::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::win::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // The cast keeps the low 16 bits, since a resource number travels inside the name pointer:
    // 65664 (0x10080) would load menu 128.
    return Attach(::win::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(nIDResource))));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    return Attach(::win::LoadMenu(AfxGetResourceHandle(), lpszResourceName));
}

UINT CMenu::GetMenuItemCount() const
{
    // A count of -1 comes out as 0xFFFFFFFF, not as a negative number.
    return UINT(::win::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::win::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::win::GetMenuState(m_hMenu, nID, nFlags);
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    // The buffer includes the closing null, so a longer text is cut to 255 characters; a result of
    // zero or less gives an empty string.
    std::vector<char> buf(256);
    int n = ::win::GetMenuString(m_hMenu, nIDItem, buf.data(), int(buf.size()), nFlags);
    return std::string(buf.data(), size_t(n > 0 ? n : 0));
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::win::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::win::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::win::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::win::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    // Unlike DeleteMenu, this takes out an item that opens a submenu without destroying the
    // submenu, whose handle stays valid.
    return ::win::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::win::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return UINT(::win::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::win::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::win::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::win::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::win::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

} // namespace win
