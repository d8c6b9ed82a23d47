// Where an avatar window stands: room coordinates, placing at the element's locator, showing and
// hiding by the place's rules.

#include "client/room/avatars/CMemberWnd.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/files/RoomCoordinates.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"

using win::CWnd;

bool CMemberWnd::InRoomContainer() const
{
    const ZxPlace* place = element.place();
    // The parent is tested by itself so that a missing parent never equals a missing container.
    return place && element.parent() && element.parent() == place->list0();
}

// Sorts the parent for sizes and placing. The room container is tested first, so the switch sees
// only other groups, and a group of kind Room that is not this place's container counts as Other.
MemberParent CMemberWnd::ParentKind() const
{
    if (InRoomContainer())
        return MemberParent::RoomContainer;
    const ZxGroup* parent = element.parent();
    if (!parent || !element.parentIsGroup())
        return MemberParent::Other;
    switch (GroupKindOf(parent->type())) {
    case GroupKind::Row:
        return MemberParent::AuditoriumRow;
    case GroupKind::GameTable:
        return MemberParent::GameTable;
    case GroupKind::Tour:
        return MemberParent::Tour;
    case GroupKind::OneOnOne:
        return MemberParent::OneOnOne;
    case GroupKind::Room:
        break;
    }
    return MemberParent::Other;
}

// ---- Room coordinates ---------------------------------------------------------------------------

CWnd* CMemberWnd::GetViewWnd()
{
    return occupants.GetPlaceView();
}

// Takes the given size first, then the current avatar size for a member, then the window's
// measured size for a group. A group without a native window is placed as 0 by 0.
win::POINT CMemberWnd::GetLocatorPosition(std::optional<win::SIZE> size)
{
    IAvatarSite& site = sites.avatars;
    win::SIZE windowSize{};
    if (size)
        windowSize = *size;
    else if (element.isMember())
        windowSize = site.Metrics().current;
    else if (m_hWnd) {
        win::CRect own;
        GetWindowRect(&own);
        windowSize = {own.Width(), own.Height()};
    }
    const ZxLocator& locator = element.locator();
    return LocatorPosition(locator.firstCoordinate(), locator.secondCoordinate(), site.GetViewOrigin(),
                           site.GetViewSize(), windowSize);
}

std::optional<ZxLocator> CMemberWnd::PointToLocator(win::POINT viewPoint)
{
    IAvatarSite& site = sites.avatars;
    return ::PointToLocator(viewPoint, site.GetViewOrigin(), site.GetViewSize());
}

std::optional<ZxLocator> CMemberWnd::GetLocator()
{
    CWnd* view = GetViewWnd();
    if (!view || !m_hWnd)
        return std::nullopt;
    win::CRect own;
    GetWindowRect(&own);
    // The top-left corner is converted from screen to view coordinates, since PointToLocator
    // expects a view point.
    win::POINT at{own.left, own.top};
    view->ScreenToClient(&at);
    return PointToLocator(at);
}

bool CMemberWnd::IsInView(win::POINT viewPoint, win::HWND under)
{
    CWnd* view = GetViewWnd();
    if (!view || !under || (under != view->m_hWnd && !win::IsChild(view->m_hWnd, under)))
        return false;
    IAvatarSite& site = sites.avatars;
    const win::POINT origin = site.GetViewOrigin();
    const win::SIZE size = site.GetViewSize();
    // The left and top edges belong to the area, the right and bottom do not: with an origin of 10
    // and a width of 100, x may run from 10 to 109.
    return viewPoint.x >= origin.x && viewPoint.y >= origin.y && viewPoint.x < origin.x + size.cx &&
           viewPoint.y < origin.y + size.cy;
}

void CMemberWnd::GetPictureSize(win::SIZE& size)
{
    IAvatarSite& site = sites.avatars;
    win::SIZE rowSeat{};
    if (ParentKind() == MemberParent::AuditoriumRow) {
        // The parent can be dereferenced here because ParentKind answers AuditoriumRow only when
        // there is one. For other parents rowSeat stays 0 by 0.
        const win::RECT seat = site.GetRowSeatRect(*element.parent(), element.locator().number());
        rowSeat = {seat.right - seat.left, seat.bottom - seat.top};
    }
    size = MemberPictureSize(ParentKind(), site.Metrics(), rowSeat, size);
}

// ---- Placing ------------------------------------------------------------------------------------

void CMemberWnd::DropBalloons(bool noRepaint)
{
    // Also for a window already gone: its balloons are listed by the window object.
    if (CBalloonManager* balloons = sites.avatars.GetBalloonManager())
        balloons->RemoveBalloons(this, noRepaint);
}

void CMemberWnd::PlaceIn(CWnd* parent, win::POINT at, std::optional<win::SIZE> size)
{
    // Re-parenting comes before positioning because the point is relative to the new parent's
    // client area. A null parent leaves the window where it is attached.
    if (parent && GetParent() != parent)
        SetParent(parent);
    DropBalloons();
    EndTracking();
    win::UINT flags = win::SWP_NOZORDER | win::SWP_NOACTIVATE;
    if (!size)
        flags |= win::SWP_NOSIZE;
    // Without a size, SWP_NOSIZE makes Windows ignore the two zeros.
    SetWindowPos(nullptr, at.x, at.y, size ? size->cx : 0, size ? size->cy : 0, flags);
}

bool CMemberWnd::MoveToLocatorInRoom()
{
    if (!m_hWnd || !InRoomContainer())
        return false;
    PlaceIn(GetViewWnd(), GetLocatorPosition(), std::nullopt);
    return true;
}

void CMemberWnd::MoveToLocator()
{
    MoveToLocatorInRoom();
}

// Decides visibility in steps: a request to show can still end hidden if the element's locator or
// the site's settings rule it out.
void CMemberWnd::ShowInRoom(bool show)
{
    if (!m_hWnd)
        return;
    if (show) {
        // Hidden before the move, so the window is not seen jumping from its old position.
        ShowWindow(win::SW_HIDE);
        MoveToLocator();
    } else {
        DropBalloons();
        EndTracking();
    }
    // In the room container only a pair locator gives a point to stand at, so any other kind keeps
    // the window hidden.
    if (InRoomContainer() && !element.locator().isPair())
        show = false;
    if (show) {
        IAvatarSite& site = sites.avatars;
        // An auditorium row follows its own setting; every other parent follows the general one
        // for avatars.
        show = ParentKind() == MemberParent::AuditoriumRow ? site.ShowMyRow() : site.AvatarsShown();
    }
    ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
}

void CMemberWnd::HideAndReady()
{
    ShowInRoom(false);
    sites.avatars.SetStatusPictureState(1);
}

// Placing only moves the window and leaves its visibility as it was; the other direction hides it
// and ends any drag.
void CMemberWnd::PlaceAtLocator(bool place)
{
    if (!m_hWnd)
        return;
    if (place) {
        MoveToLocator();
        return;
    }
    ShowWindow(win::SW_HIDE);
    DropBalloons();
    EndTracking();
}

void CMemberWnd::PostPlaced(bool placed)
{
    // Posted rather than sent, so this returns without waiting for the chat window to handle it.
    // With no chat window nothing is posted.
    if (CWnd* chat = occupants.GetChatWindow(); chat && chat->m_hWnd)
        chat->PostMessage(kPlacedMessage, placed ? 1 : 0, 0);
}
