/*
 * The cast yields null for a missing or foreign member object, so IsInRoom is reached only on a
 * real CMember.
 */
#include "client/app/elements/AppStageTest.h"

#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/members/CMember.h"

bool AppStageTest::IsOnStage(CPlace& place)
{
    const auto* me = dynamic_cast<const CMember*>(place.myself());
    return IsAuditoriumPlace(&place) && me && me->IsInRoom();
}
