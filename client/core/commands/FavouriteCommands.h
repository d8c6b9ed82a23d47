#pragma once
// The favourites menu's commands: item n ("OPEN_0" to "OPEN_10") is command
// kCmdOpenFirstFavourite + n and opens entry n of the favourites table.

#include "client/core/commands/CommandIds.h"

#include <cstddef>

constexpr size_t kFavouriteMenuItems = kCmdOpenLastFavourite - kCmdOpenFirstFavourite + 1;

constexpr bool IsFavouriteCommand(unsigned id)
{
    return id >= kCmdOpenFirstFavourite && id <= kCmdOpenLastFavourite;
}
