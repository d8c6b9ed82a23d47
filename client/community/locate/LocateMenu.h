#pragma once
// The context menu of a found member: the own member's "Myself" menu (252) or another member's
// "Person" menu (253), with what a member found elsewhere cannot have greyed or removed, the
// staff's items for another member, and "Send File..." only where the edition sends files.

#include "platform/base/WinTypes.h"

#include <cstdint>

namespace win {
class CMenu;
} // namespace win

constexpr win::UINT kLocateOwnMenu = 252;
constexpr win::UINT kLocatePersonMenu = 253;

struct LocateMenuFacts
{
    bool own = false;          // the found member is the local member (menu 252)
    uint32_t ownType = 0;      // the local member's type word
    bool sendingFiles = false; // the edition sends files
    bool ignored = false;      // the found member is ignored
};

// Edits the first sub-menu of menu 252 or 253 for the found member.
void PrepareLocateMenu(win::CMenu& popup, const LocateMenuFacts& facts);
