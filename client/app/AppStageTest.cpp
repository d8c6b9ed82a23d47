/*
 * Answers whether the place is an auditorium whose own member, as a CMember, is in a room.
 */
#include "client/app/AppStageTest.h"

#include "client/core/CPlace.h"
#include "client/core/MemberRoles.h"
#include "client/room/CMember.h"

bool AppStageTest::IsOnStage(CPlace& place)
{
    const auto* me = dynamic_cast<const CMember*>(place.myself());
    return IsAuditoriumPlace(&place) && me && me->IsInRoom();
}
