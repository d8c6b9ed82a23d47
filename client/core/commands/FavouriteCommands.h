#pragma once
// The favourites menu's commands: item n ("OPEN_0" to "OPEN_10") is command 32882 + n and opens
// entry n of the favourites table.

#include <cstddef>

constexpr unsigned kFirstFavouriteCommand = 32882;
constexpr size_t kFavouriteMenuItems = 11;
