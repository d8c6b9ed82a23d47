// The seat slots of a game table's window under a point, for the own avatar's drops.

#include "client/room/avatars/CGameWnd.h"
#include "client/room/files/MemberPositions.h"
#include "client/room/occupants/IAvatarSite.h"

bool CGameWnd::HasSeatSlots()
{
    const SeatSlots* slots = Slots();
    return slots && !slots->empty();
}

uint16_t CGameWnd::SeatAtPoint(win::POINT clientPoint)
{
    const SeatSlots* slots = Slots();
    return slots ? ::SeatAtPoint(*slots, clientPoint.x, clientPoint.y, sites.avatars.BigFaces()) : 0;
}
