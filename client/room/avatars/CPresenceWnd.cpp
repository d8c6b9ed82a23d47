/*
 * Shows a room member as a window: it gathers the member's facts, turns them into a look and the
 * look into a picture, paints marks over that picture and puts the window where the member stands.
 * GetPicture calls Look virtually, so a derived window can change the look alone. The indicator
 * and muted flags are kept here and read at the next Draw. MoveToLocator picks the parent window
 * by the kind of the element's parent before it calls PlaceIn.
 */
#include "client/room/avatars/CPresenceWnd.h"

#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/avatars/CGroupWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/files/MemberPositions.h"
#include "client/room/occupants/AvatarOverlays.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "platform/framework/CDC.h"

IMPLEMENT_DYNAMIC(CPresenceWnd, CMemberWnd)

CPresenceWnd::CPresenceWnd(ZxMember& member, AvatarWindowSites windowSites) : CMemberWnd(member, windowSites)
{
    menuId = avatarmenu::kMemberMenu;
}

ZxMember& CPresenceWnd::Member() const
{
    return static_cast<ZxMember&>(element);
}

MemberFacts CPresenceWnd::Facts()
{
    MemberFacts facts;
    const ZxElementInfo* info = element.info();
    // Without an info record the picture fact keeps its default, while the other three facts are
    // still filled.
    if (info)
        facts.picture = OwnPictureOf(*info);
    facts.ignored = sites.avatars.IsIgnored(Member());
    facts.flips = TextAttribute(kFlipsAttribute);
    facts.face = TextAttribute(kFaceAttribute);
    return facts;
}

AvatarLook CPresenceWnd::Look()
{
    return OtherMemberLook(Facts(), sites.avatars.ImagesAutoLoad());
}

CDib* CPresenceWnd::GetPicture()
{
    return PictureOf(Look());
}

void CPresenceWnd::Draw(win::CDC* dc, const win::RECT& rect)
{
    // The order of the calls is the stacking order: the picture lies at the bottom, then come the
    // indicator and the balloon tails, and the muted mark is painted last.
    CMemberWnd::Draw(dc, rect);
    win::CRect window;
    GetWindowRect(&window);
    if (auto pair = ChooseIndicator(indicator, sites.avatars.IsIgnored(Member()), window.Width()))
        DrawIndicator(dc->m_hDC, *pair, AvatarPictures::Shared());
    if (CBalloonManager* balloons = sites.avatars.GetBalloonManager())
        balloons->DrawTails(this, dc->m_hDC);
    if (muted)
        DrawMutedMark(dc->m_hDC, rect, AvatarPictures::Shared());
}

void CPresenceWnd::SetIndicator(bool on)
{
    // Stored even without a window, so that a window created later shows it at its first Draw.
    indicator = on;
    if (m_hWnd)
        InvalidateRect(&kIndicatorArea, FALSE);
}

void CPresenceWnd::SetMuted(bool on)
{
    muted = on;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CPresenceWnd::MoveToLocator()
{
    const ZxPlace* place = element.place();
    if (!m_hWnd || !place || (element.parent() && element.parent() == place->list1()))
        return;
    IAvatarSite& site = sites.avatars;
    const AvatarMetrics metrics = site.Metrics();
    ZxGroup* group = element.parent();
    win::CWnd* parent = nullptr;
    win::POINT at{};
    win::SIZE size{};
    GetPictureSize(size);
    switch (ParentKind()) {
    case MemberParent::RoomContainer:
        parent = GetViewWnd();
        at = GetLocatorPosition();
        break;
    case MemberParent::AuditoriumRow: {
        parent = site.GetRowWindow(*group);
        const win::RECT seat = site.GetRowSeatRect(*group, element.locator().number());
        at = {seat.left, seat.top};
        break;
    }
    default: {
        // Tours, game tables, one-on-one conversations and groups of any other kind.
        auto* groupWnd = dynamic_cast<CGroupWnd*>(group ? WindowOf(group) : nullptr);
        if (!groupWnd || !groupWnd->m_hWnd)
            return;
        parent = groupWnd;
        // Without a spot the window goes to 0,0 of the group window at the picture's own size; a
        // spot replaces both.
        if (std::optional<MemberSpot> spot = MemberSpotInGroup(
                groupWnd->Seating(), element.locator().number(), element.position(), metrics)) {
            at = spot->position;
            size = spot->size;
        }
        break;
    }
    }
    // When the view or the row window is absent, the avatar window stays where it was.
    if (!parent)
        return;
    PlaceIn(parent, at, size);
}
