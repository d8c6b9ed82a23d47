/*
 * Works out where the local user stands and hands it back as a snapshot. LocalStandingOf goes from
 * the element to its place and on to the local member, then reads room, group and role from that
 * member; the small queries only look at the stored fields. The snapshot does not follow later
 * changes, so the tour window takes a new one for each menu and command.
 */
#include "client/room/avatars/LocalStanding.h"

#include "client/core/place/MemberRoles.h"
#include "client/room/members/CMember.h"
#include "client/room/occupants/IOccupantSite.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxTypeWords.h"

bool LocalStanding::InTour() const
{
    return group && group->type() == kZxTourGroup;
}

bool LocalStanding::InGame() const
{
    return group && group->type() == kZxGameGroup;
}

bool LocalStanding::StageStaff() const
{
    return auditorium && (baseType == kHostMemberType || baseType == kStageStaffMemberType);
}

CMember* LocalStanding::Member() const
{
    return dynamic_cast<CMember*>(myself);
}

bool IsInRoomOf(const ZxElement& element, const ZxPlace* place)
{
    return place && place->list0() && element.parent() && element.isWithin(place->list0());
}

LocalStanding LocalStandingOf(const ZxElement& element, IOccupantSite& occupants)
{
    LocalStanding s;
    s.place = element.place();
    s.myself = s.place ? s.place->myself() : nullptr;
    // Without a local member the other fields keep their empty defaults, though place may already
    // be set.
    if (!s.myself)
        return s;
    s.room = s.place->list0();
    s.canAct = occupants.IsOwnAvatarPlaced();
    s.auditorium = IsAuditoriumPlace(s.place);
    s.inRoom = IsInRoomOf(*s.myself, s.place);
    ZxElement* parent = s.myself->parent();
    // The place's containers are parents too; without these tests a user merely standing in the
    // room would count as being in a group.
    if (parent && parent != s.room && parent != s.place->list1() && parent->asGroup())
        s.group = parent->asGroup();
    s.inRow = s.group && s.group->type() == kZxRowGroup;
    s.leads = s.group && s.myself->ownsParent();
    s.baseType = baseMemberType(s.myself->type());
    s.privileged = isPrivilegedMemberType(s.myself->type());
    return s;
}
