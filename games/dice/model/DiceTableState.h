#pragma once
// The state the leader sends a member who asks for it (1010): 81 words, the last without
// meaning. A state of 320 bytes comes from an older leader and is read the same; a shorter one,
// a current player, role, die or seat state out of range is refused.

#include "games/dice/model/DiceCodes.h"
#include "games/dice/model/DiceScoreCard.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr uint32_t kDiceStateSize = 324;
constexpr uint32_t kDiceOlderStateSize = 320;

struct DiceTableState
{
    int32_t currentPlayer = kDiceNoSeat;
    int32_t role = kDiceRoleViewer;
    int32_t gameNumber = 1;
    DiceValues dice{};
    std::array<int32_t, kDicePlayerSeats> seatStates{};
    DiceScoreCard card;
    // Read from fewer than 324 bytes.
    bool fromOlderLeader = false;
};

std::vector<uint8_t> WriteTableState(const DiceTableState& state);
std::optional<DiceTableState> ReadTableState(std::span<const uint8_t> payload);
