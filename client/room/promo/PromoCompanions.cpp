/*
 * Holds the process's one borrowed pointer to the promotion companions; a lookup while it is null
 * is reported through NoteRoomDefault and returns null.
 */
#include "client/room/promo/IPromoCompanions.h"

#include "client/room/roomapp/RoomDefaults.h"

namespace {

IPromoCompanions* g_companions = nullptr;

} // namespace

IPromoCompanions* PromoCompanions()
{
    if (!g_companions)
        NoteRoomDefault("promotion companions");
    return g_companions;
}

void SetPromoCompanions(IPromoCompanions* companions)
{
    g_companions = companions;
}
