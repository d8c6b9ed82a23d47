#pragma once
// Where the local user stands in the place, as the avatar windows' menus and commands ask it:
// whether it may act at all (its own avatar is placed), whether the place is an auditorium,
// whether it is inside the room, in a row, in a tour or at a game table and leads it, and what
// kind of member it is.

#include <cstdint>

class CMember;
class ZxElement;
class ZxGroup;
class ZxMember;
class ZxPlace;

struct LocalStanding
{
    ZxMember* myself = nullptr;
    ZxPlace* place = nullptr;
    // The place's room container (on an auditorium's stage).
    ZxGroup* room = nullptr;
    // The group the local user is in, not one of the place's containers.
    ZxGroup* group = nullptr;
    // The own avatar is placed in the place (the status picture's answer).
    bool canAct = false;
    bool auditorium = false;
    // Inside the room container, also within a group there.
    bool inRoom = false;
    bool inRow = false;
    // Owns its group.
    bool leads = false;
    uint32_t baseType = 0;
    bool privileged = false;

    bool InTour() const;
    bool InGame() const;
    bool LeadsTourOrGame() const { return leads && (InTour() || InGame()); }
    // An auditorium's staff on the stage: the host or the stage staff.
    bool StageStaff() const;
    // The local member as the application's member object; null in a tree of other classes.
    CMember* Member() const;
};

// The standing of the local user of the element's place; everything empty outside a place. The
// occupants' site says whether the own avatar is placed.
LocalStanding LocalStandingOf(const ZxElement& element, IOccupantSite& occupants);

// The element is inside the place's room container (CMember::IsInRoom).
bool IsInRoomOf(const ZxElement& element, const ZxPlace* place);
