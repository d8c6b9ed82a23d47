#pragma once
// Go to Place of the Locate dialog as steps: which address the place is sent to, whether the
// replica number is set, whether the address is opened, and whether the own member is moved into
// the found member's auditorium row at once or on arrival. The dialog carries the steps out.

#include <cstdint>
#include <string>

class ZxMemberLocation;

// Where the own member is when the command begins.
struct OwnPlace
{
    std::string address;          // the place's current address
    bool inPrivateRoom = false;   // the place's type is a private room's
    std::string privateRoomName;  // the private room's name, its address meanwhile
};

struct GoToPlacePlan
{
    std::string target;      // the found member's place, "http://" in front without "://"
    bool setReplica = false; // the place's wanted replica becomes replica
    uint8_t replica = 0;
    bool open = false;       // the target is opened in the place (once)
    uint32_t rowOnArrival = 0; // the row the place joins once it arrived
    uint32_t moveIntoRow = 0;  // the row the own member is moved into now
    bool navigate = false;     // the place navigates to the target (own place, in a private room)
};

// Go to Place is offered: the member is in a place whose address, prefixed, is http or https.
bool CanGoToPlace(const ZxMemberLocation& member);

GoToPlacePlan PlanGoToPlace(const ZxMemberLocation& member, const OwnPlace& own);
