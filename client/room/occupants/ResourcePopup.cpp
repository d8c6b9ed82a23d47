/*
 * Loads a menu resource and pairs it with its first sub-menu; a menu lacking one is destroyed
 * here, since the caller gets no handle to free.
 */
#include "client/room/occupants/ResourcePopup.h"

#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

ResourcePopup LoadResourcePopup(win::UINT menuId)
{
    const win::HMENU menu = win::LoadMenu(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(menuId));
    if (!menu)
        return {};
    const win::HMENU popup = win::GetSubMenu(menu, 0);
    if (!popup) {
        win::DestroyMenu(menu);
        return {};
    }
    return {menu, popup};
}
