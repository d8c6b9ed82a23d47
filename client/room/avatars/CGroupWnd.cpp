/*
 * Extends avatar window handling to groups: moving, showing and placing act on the group's own
 * window first and then reach the members' windows through ForEachMemberWindow. Seating tells the
 * group's kind, and only a one-on-one is resized here, with its members placed again afterwards.
 * Whatever the kind, MoveToLocator ends by dropping the members' balloons.
 */
#include "client/room/avatars/CGroupWnd.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxGroup.h"

#include <vector>

IMPLEMENT_DYNAMIC(CGroupWnd, CMemberWnd)

CGroupWnd::CGroupWnd(ZxGroup& group, AvatarWindowSites sites) : CMemberWnd(group, sites) {}

ZxGroup& CGroupWnd::Group() const
{
    return static_cast<ZxGroup&>(element);
}

GroupSeating CGroupWnd::Seating()
{
    GroupSeating seating;
    seating.kind =
        GroupKindOf(Group().type()) == GroupKind::OneOnOne ? MemberParent::OneOnOne : MemberParent::Other;
    return seating;
}

void CGroupWnd::ForEachMemberWindow(const std::function<void(CMemberWnd&)>& action)
{
    // A member's window may go while the action runs; the children are read first.
    std::vector<CMemberWnd*> windows;
    // Members without a window are skipped, so the action is never called with a null window.
    for (TmblListIter it = Group().children().first(); !it.atEnd(); it.next())
        if (CMemberWnd* wnd = WindowOf(static_cast<const ZxElement*>(it.item())))
            windows.push_back(wnd);
    for (CMemberWnd* wnd : windows)
        action(*wnd);
}

void CGroupWnd::ResizeAndPlaceMembers(win::SIZE size)
{
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    ForEachMemberWindow([](CMemberWnd& wnd) { wnd.MoveToLocator(); });
}

void CGroupWnd::MoveToLocator()
{
    MoveToLocatorInRoom();
    if (m_hWnd && Seating().kind == MemberParent::OneOnOne)
        ResizeAndPlaceMembers(SideBySideWindowSize(sites.avatars.Metrics().current));
    DropMemberBalloons();
}

void CGroupWnd::ShowInRoom(bool show)
{
    CMemberWnd::ShowInRoom(show);
    ForEachMemberWindow([show](CMemberWnd& wnd) { wnd.ShowInRoom(show); });
}

// With place set, the base call comes back through the virtual MoveToLocator, so the group's own
// version runs. Without a native window, neither the chat window nor the members hear of it.
void CGroupWnd::PlaceAtLocator(bool place)
{
    CMemberWnd::PlaceAtLocator(place);
    if (!m_hWnd)
        return;
    PostPlaced(place);
    ForEachMemberWindow([place](CMemberWnd& wnd) { wnd.PlaceAtLocator(place); });
}

void CGroupWnd::DropMemberBalloons()
{
    ForEachMemberWindow([](CMemberWnd& wnd) { wnd.DropBalloons(); });
}
