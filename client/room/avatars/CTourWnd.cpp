/*
 * Supplies what sets a tour apart from other group windows: its facts, look, seating, member
 * positions and drop area. Facts gathers the tour's own picture, whether the owner is ignored and
 * the seat count; Look turns these into a look and GetPicture asks for that look's picture, so the
 * facts are read anew on each call. Seating and GetMemberPosition both work from columns, which
 * keeps them on the same grid.
 */
#include "client/room/avatars/CTourWnd.h"

#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

IMPLEMENT_DYNAMIC(CTourWnd, CGroupWnd)

CTourWnd::CTourWnd(ZxGroup& tour, AvatarWindowSites windowSites) : CGroupWnd(tour, windowSites)
{
    menuId = avatarmenu::kTourMenu;
}

GroupFacts CTourWnd::Facts()
{
    GroupFacts facts;
    if (const ZxElementInfo* info = element.info())
        facts.picture = OwnPictureOf(*info);
    const ZxMember* owner = Group().owner();
    facts.ownerIgnored = owner && sites.avatars.IsIgnored(*owner);
    facts.memberLimit = Group().seatCount();
    return facts;
}

AvatarLook CTourWnd::Look()
{
    return TourLook(Facts());
}

CDib* CTourWnd::GetPicture()
{
    return PictureOf(Look());
}

GroupSeating CTourWnd::Seating()
{
    GroupSeating seating;
    seating.kind = MemberParent::Tour;
    seating.columns = columns;
    return seating;
}

void CTourWnd::GetMemberPosition(win::POINT& position, const ZxElement& member)
{
    position = TourMemberPosition(member.locator().number(), columns);
}

bool CTourWnd::IsDropPoint(int screenX, int screenY, int&)
{
    win::POINT viewPoint{};
    win::HWND under = nullptr;
    if (!ViewPointOf(screenX, screenY, viewPoint, under))
        return false;
    // The tour's own surface takes the drop at once. Another window under the point counts only if
    // the point is in view there and it is not an avatar window.
    if (under == m_hWnd)
        return true;
    return IsInView(viewPoint, under) && !IsAvatarWindow(under);
}
