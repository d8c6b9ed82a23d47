#pragma once
// What ignoring a member changes outside the lists, as the program reaches it: the member's
// windows in the place, the local member's seat and the people list.

#include <cstdint>
#include <optional>

class IIgnoreSite
{
public:
    enum class GroupKind
    {
        None, // the member stands in the room itself
        TourOrGame,
        OneOnOne,
        Other,
    };

    // Where a member of the place stands.
    struct MemberPlace
    {
        GroupKind group = GroupKind::None;
        bool ownsGroup = false; // the member owns the group it is in
    };

    virtual ~IIgnoreSite() = default;

    // Nothing when no member of the place has the id.
    virtual std::optional<MemberPlace> FindMember(uint32_t memberId) = 0;
    virtual void RepaintAvatar(uint32_t memberId) = 0;
    // Repaints the window of the group the member is in.
    virtual void RepaintGroupOf(uint32_t memberId) = 0;
    // Asks the server to move the local member back to its own position in the room.
    virtual void RequestReposition() = 0;
    virtual void RedrawPeople() = 0;
};
