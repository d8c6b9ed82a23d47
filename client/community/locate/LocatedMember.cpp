/*
 * Turns a found member's description into the Location text and into the order of the result rows.
 * Both replace an empty place name with a word from the resources, and both are free of state: the
 * words and the own nickname come from the caller.
 */
#include "client/community/locate/LocatedMember.h"

#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/StrCase.h"

namespace {

// Replicas 0 and 1 show the bare place name: "Plaza" for 1, "Plaza 2" for 2.
constexpr unsigned kFirstNumberedReplica = 2;

int Sign(int order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The own row carries the server's name for the member; the list shows the own nickname.
const std::string& ShownName(const ZxMemberLocation& member, const std::string& ownNickname)
{
    // With an empty own nickname the own row falls back to the server's name.
    return (member.type() & kZxMarkBit) && !ownNickname.empty() ? ownNickname : member.name();
}

} // namespace

bool SitsInRow(const ZxMemberLocation& member)
{
    return member.groupType() == kZxRowGroup;
}

std::string LocationText(const ZxMemberLocation& member, const LocationWords& words)
{
    std::string text = member.placeTitle().empty() ? member.placeName() : member.placeTitle();
    if (text.empty())
        return isPrivatePlaceType(member.placeType()) ? words.privateRoom : words.communityLobby;
    // The row comes before the replica: a member in "Row 4" of a replica place reads "Hall : Row
    // 4", without the number.
    if (SitsInRow(member))
        text += " : " + member.groupName();
    else if (isReplicaPlaceType(member.placeType()) && member.replicaNumber() >= kFirstNumberedReplica)
        text += " " + std::to_string(member.replicaNumber());
    return text;
}

int CompareLocated(int column, const ZxMemberLocation& a, const ZxMemberLocation& b, const std::string& ownNickname,
                   const std::string& communityLobby)
{
    switch (column) {
    case 0:
        // A tie falls to the next column on the right, never back to the left: two rows named
        // "Ann" are ordered by display name, then by place, while a sort on column 1 does not look
        // at the names.
        if (const int order = win::CompareNoCase(ShownName(a, ownNickname), ShownName(b, ownNickname)))
            return Sign(order);
        [[fallthrough]];
    case 1:
        if (const int order = win::CompareNoCase(a.realName(), b.realName()))
            return Sign(order);
        [[fallthrough]];
    case 2: {
        // The order goes by the place's name even where LocationText shows its title.
        const std::string& placeA = a.placeName().empty() ? communityLobby : a.placeName();
        const std::string& placeB = b.placeName().empty() ? communityLobby : b.placeName();
        return Sign(win::CompareNoCase(placeA, placeB));
    }
    default:
        return 0;
    }
}
