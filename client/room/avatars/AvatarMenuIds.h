#pragma once
// The context menus of the avatar windows in the resource library; their items' commands are
// the client's command ids (client/core/commands/CommandIds.h).

#include "platform/base/WinTypes.h"

namespace avatarmenu {

constexpr win::UINT kTourMenu = 251;
constexpr win::UINT kOwnMenu = 252;
constexpr win::UINT kMemberMenu = 253;
constexpr win::UINT kGameMenu = 439;

// The game menu's "Join Game As" sub-menu stands at this position.
constexpr win::UINT kSeatMenuPosition = 3;

} // namespace avatarmenu
