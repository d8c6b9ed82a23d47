/*
 * Supplies the own avatar's look, with the selected face, to the picture, hands over the saved
 * place while clearing its pending mark, and follows a placing with PostPlaced while the window
 * exists.
 */
#include "client/room/avatars/CMyselfWnd.h"

#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxLocator.h"

IMPLEMENT_DYNAMIC(CMyselfWnd, CPresenceWnd)

CMyselfWnd::CMyselfWnd(ZxMember& myself, AvatarWindowSites sites) : CPresenceWnd(myself, sites)
{
    SetDraggable(true);
    frameWidth = 1;
    menuId = avatarmenu::kOwnMenu;
}

void CMyselfWnd::GetSavedPosition(ZxLocator& locator)
{
    savedPositionPending = false;
    const win::POINT saved = sites.avatars.SavedOwnPosition();
    // The casts keep the low 16 bits, so a saved x of -1 would arrive as 65535.
    locator.setPair(static_cast<uint16_t>(saved.x), static_cast<uint16_t>(saved.y));
}

AvatarLook CMyselfWnd::Look()
{
    return OwnLook(Facts(), sites.avatars.SelectedFace());
}

CDib* CMyselfWnd::GetPicture()
{
    return PictureOf(Look(), /*ownFace=*/true);
}

void CMyselfWnd::PlaceAtLocator(bool place)
{
    CPresenceWnd::PlaceAtLocator(place);
    if (m_hWnd)
        PostPlaced(place);
}
