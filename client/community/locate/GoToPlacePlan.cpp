/*
 * Works out how to reach a found member's place without moving anything itself. CanGoToPlace tells
 * whether the command applies; PlanGoToPlace compares the member's address with the own one and
 * returns the steps for the caller to carry out.
 */
#include "client/community/locate/GoToPlacePlan.h"

#include "client/community/locate/LocatedMember.h"
#include "client/core/commands/AddressPolicy.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/StrCase.h"

namespace {

std::string WithScheme(const std::string& address)
{
    // Both sides of the comparison in PlanGoToPlace pass through here, so a missing prefix alone
    // never makes two places differ.
    return address.find("://") == std::string::npos ? "http://" + address : address;
}

} // namespace

bool CanGoToPlace(const ZxMemberLocation& member)
{
    if (member.placeName().empty())
        return false;
    const std::string address = WithScheme(member.placeName());
    const std::string_view scheme = AddressScheme(address);
    return win::EqualsNoCase(scheme, "http") || win::EqualsNoCase(scheme, "https");
}

GoToPlacePlan PlanGoToPlace(const ZxMemberLocation& member, const OwnPlace& own)
{
    GoToPlacePlan plan;
    plan.target = WithScheme(member.placeName());
    const std::string current = WithScheme(own.inPrivateRoom ? own.privateRoomName : own.address);
    // A replica place is opened even if the address is already the current one: for replica 3 of
    // the same address the plan sets 3 and opens it.
    if (isReplicaPlaceType(member.placeType())) {
        plan.setReplica = true;
        plan.replica = member.replicaNumber();
        plan.open = true;
    }
    const bool row = SitsInRow(member);
    // A row in another place can only be joined on arrival; in the same place the move happens at
    // once.
    if (plan.target != current) {
        if (row)
            plan.rowOnArrival = member.groupId();
        // A replica's address was opened above already: once is enough.
        plan.open = true;
    } else if (row) {
        plan.moveIntoRow = member.groupId();
    } else if (own.inPrivateRoom) {
        plan.navigate = true;
    }
    return plan;
}
