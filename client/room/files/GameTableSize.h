#pragma once
// The size of a game table's window. Two rules meet here and both stay: the size the window is
// created with, and the size it takes each time it is placed (which follows creation at once,
// so the window shows at the placement size).

#include "platform/base/WinTypes.h"

#include <optional>
#include <string_view>

// At creation: 146 x 64, or with seat slots and a board picture the picture's size (times 0.75,
// cut, without "BigFaces") and 2 more each way.
win::SIZE GameWindowCreationSize(bool hasSeatSlots, std::optional<win::SIZE> picture, bool bigFaces);

// At placement: the board picture's size, else the window width and height the table gives
// (attributes 5 and 6, 144 and 64 when missing); a side below 2 makes both 150, and neither passes
// 150. A one-seat table with seat slots takes the current avatar's size while big heads are not
// viewed ("ViewBigHeads" off); otherwise 2 more each way with "BigFaces", times 0.75 (cut)
// without.
win::SIZE GameWindowPlacementSize(std::optional<win::SIZE> picture,
                                  std::optional<std::string_view> widthAttribute,
                                  std::optional<std::string_view> heightAttribute, bool hasSeatSlots,
                                  size_t seatCount, bool viewBigHeads, bool bigFaces,
                                  win::SIZE currentAvatar);
