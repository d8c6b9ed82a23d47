#pragma once
// The row strip's resources in the resource library and its control id; its menus' commands are
// the client's command ids (client/core/commands/CommandIds.h).

#include "platform/base/WinTypes.h"

namespace rowstrip {

constexpr int kStripControlId = 1174;
constexpr win::UINT kRowMenu = 358;
constexpr win::UINT kEmptySeatMenu = 428;
constexpr win::WORD kEmptySeatPicture = 485;
constexpr win::UINT kEmptySeatCaption = 350; // "Empty Seat"
constexpr win::UINT kSeatName = 507;         // "Seat #", followed by the number
constexpr win::WORD kAppIcon = 128;

} // namespace rowstrip
