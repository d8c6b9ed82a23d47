#pragma once
// The member menu of the people page: the avatar windows' "Person" menu (253) as the page shows
// it for a person without an avatar window, with the staff's moderation items and the stage
// staff's invitation and permission to speak.

#include "platform/base/WinTypes.h"

#include <cstdint>

namespace win {
class CMenu;
} // namespace win

// What decides the menu's items, greying and checks.
struct MemberMenuFacts
{
    uint32_t ownType = 0;       // the local member's type word
    bool auditorium = false;    // the place is an auditorium
    bool ownOnStage = false;    // the local member is in the place's first container
    uint32_t personType = 0;    // the person's type word
    bool sendingFiles = false;  // EnableSendingFiles
    bool ignored = false;       // the person is ignored
    bool allowedToChat = false; // the local member let the person speak to the stage
};

// Edits the "Person" pop-up (the first sub-menu of menu 253) for the person.
void PrepareMemberMenu(win::CMenu& popup, const MemberMenuFacts& facts);
