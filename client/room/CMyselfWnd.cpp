/*
 * Adapts the presence window to the local user's own look and picture, and announces when it is
 * placed or hidden.
 */
#include "client/room/CMyselfWnd.h"

#include "client/room/IAvatarSite.h"

IMPLEMENT_DYNAMIC(CMyselfWnd, CPresenceWnd)

CMyselfWnd::CMyselfWnd(ZxMember& myself) : CPresenceWnd(myself)
{
    SetDraggable(true);
    frameWidth = 1;
}

AvatarLook CMyselfWnd::Look()
{
    return OwnLook(Facts(), AvatarSite().SelectedFace());
}

CDib* CMyselfWnd::GetPicture()
{
    return PictureOf(Look(), /*ownFace=*/true);
}

void CMyselfWnd::PlaceAtLocator(bool place)
{
    CPresenceWnd::PlaceAtLocator(place);
    // Before the window exists there is nothing to post from.
    if (m_hWnd)
        PostPlaced(place);
}
