// The chat window's owner-drawn Favorite Places items: each carries its favourite, which measures
// and draws it. Only items of the favourites' command are taken as carrying one.

#include "client/room/chatwnd/CChatWnd.h"

#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "platform/user/wm/WinUserWm.h"

bool CChatWnd::OnFavouriteItem(win::UINT message, win::LPARAM lParam)
{
    if (message == win::WM_MEASUREITEM) {
        auto* item = reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam);
        if (!item || item->CtlType != win::ODT_MENU || item->itemID != IPlaceMenuItem::kCommand || !item->itemData)
            return false;
        reinterpret_cast<IPlaceMenuItem*>(item->itemData)->MeasureItem(*item);
        return true;
    }
    const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
    if (!item || item->CtlType != win::ODT_MENU || item->itemID != IPlaceMenuItem::kCommand || !item->itemData)
        return false;
    reinterpret_cast<IPlaceMenuItem*>(item->itemData)->DrawItem(*item);
    return true;
}
