#pragma once
// The state the leader sends a member that arrives (1010): the side to move, the position, the
// selection, the dice with their uses, the resume value and the doublet state; 164 + 4n bytes for
// n pieces on the board (30 in every game).

#include "games/backgammon/model/LorvexStacks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct LorvexStateRecord
{
    int32_t sideToMove = 0;
    LorvexStacks position;
    int32_t selected = kLorvexNoLocation;
    int32_t selectedCount = 0;
    int32_t selectedTop = 0;
    int32_t die1 = 0;
    int32_t die2 = 0;
    int32_t uses1 = 0;
    int32_t uses2 = 0;
    int32_t resumeValue = 1;
    int32_t reserved = 0;
    int32_t doubletState = 0;

    bool operator==(const LorvexStateRecord&) const = default;
};

constexpr size_t kLorvexStateFixedBytes = 164;

std::vector<uint8_t> WriteLorvexStateRecord(const LorvexStateRecord& state);
// Nothing for a record shorter than its pieces ask, or one whose position or fields lie outside
// what a game reaches; the reserved word is read as 0.
std::optional<LorvexStateRecord> ReadLorvexStateRecord(std::span<const uint8_t> payload);
