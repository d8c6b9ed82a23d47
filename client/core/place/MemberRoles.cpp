/*
 * Answers questions about an element's role from its type word, its parent and its ownership. The
 * tests on groups rest on one classification of group types, and the owner and guest tests build
 * on those, so a change to which kinds take joiners reaches them all. A null element or place
 * gives false.
 */
#include "client/core/place/MemberRoles.h"

#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxTypeWords.h"

// The type is compared whole, with no flag bits masked off: 514 gives OneOnOne, an unlisted 600
// gives Room.
GroupKind GroupKindOf(uint32_t groupType)
{
    switch (groupType) {
    case kTourGroupType:
        return GroupKind::Tour;
    case kPairGroupType:
        return GroupKind::OneOnOne;
    case kGameTableGroupType:
        return GroupKind::GameTable;
    case kRowGroupType:
        return GroupKind::Row;
    default:
        return GroupKind::Room;
    }
}

bool TakesJoiners(const ZxElement* group)
{
    if (!group || !group->asGroup())
        return false;
    GroupKind kind = GroupKindOf(group->type());
    return kind == GroupKind::Tour || kind == GroupKind::GameTable;
}

bool IsGameTable(const ZxElement* group)
{
    return group && group->asGroup() && GroupKindOf(group->type()) == GroupKind::GameTable;
}

bool IsTourOrGameOwner(const ZxElement* member)
{
    return member && member->ownsParent() && TakesJoiners(member->parent());
}

// Not the opposite of the owner test: in a group of type 514 both are false.
bool IsTourOrGameGuest(const ZxElement* member)
{
    return member && TakesJoiners(member->parent()) && !member->ownsParent();
}

bool IsAuditoriumStaff(uint32_t memberType)
{
    uint32_t base = baseMemberType(memberType);
    return base == kHostMemberType || base == kStageStaffMemberType;
}

bool IsAuditoriumPlace(const ZxPlace* place)
{
    return place && basePlaceType(place->type()) == kZxAuditoriumType;
}

bool IsOnAuditoriumStage(const ZxElementData& description)
{
    // The pointer form of the cast gives null for another kind of description instead of throwing.
    const auto* location = dynamic_cast<const ZxMemberLocation*>(&description);
    return location && basePlaceType(location->placeType()) == kZxAuditoriumType && !location->inGroupFlag();
}
