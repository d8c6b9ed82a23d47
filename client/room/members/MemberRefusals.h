#pragma once
// What the local member shows for a refused move or group request: the automation notice's
// text, the posted box, and the extra steps some codes take.

#include <cstdint>
#include <string>

// The kind of container a refused move aimed at.
enum class MoveTarget
{
    None, // no container given
    Room, // the room container
    Row,
    Game,
    Other, // tours and any other group or container
};

struct RefusalOutcome
{
    bool advise = false;       // automation gets notice with `message`
    bool box = false;          // a posted box with `prefix` and `message`
    std::string prefix;
    std::string message;
    bool roomFull = false;     // message 0x502 to the chat window
    bool openSeatMap = false;  // open the seat map (or clear its selection)
    bool clearSeatMap = false; // clear the open seat map's selection
};

RefusalOutcome MoveRefusal(uint32_t code, MoveTarget target, bool auditorium);
// groupType: the type word of the group asked for.
RefusalOutcome GroupRefusal(uint32_t code, uint32_t groupType);
