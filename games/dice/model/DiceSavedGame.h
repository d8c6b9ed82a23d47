#pragma once
// The leader's saved game, "pexgm.tmp": 85 little-endian 32-bit words. The reader takes only a
// file of exactly 340 bytes in format 1 with every field in range; anything else is not offered.
// Files are rewritten whole through the platform's atomic replace.

#include "games/dice/model/DiceCodes.h"
#include "games/dice/model/DiceScoreCard.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr uint32_t kDiceSavedGameSize = 340;
constexpr int32_t kDiceSavedGameFormat = 1;
constexpr char kDiceSavedGameName[] = "pexgm.tmp";

struct DiceSavedGame
{
    std::array<int32_t, kDicePlayerSeats> seatStates{};
    int32_t rollCount = 0;
    int32_t ownTurn = 0;
    int32_t upperBonus = 0;
    int32_t currentPlayer = kDiceNoSeat;
    int32_t roundsCompleted = 0;
    int32_t serviceStarted = 0;
    DiceValues dice{};
    DiceScoreCard card;
    int32_t gameNumber = 1;
};

std::vector<uint8_t> WriteSavedGame(const DiceSavedGame& game);
std::optional<DiceSavedGame> ReadSavedGame(std::span<const uint8_t> bytes);

enum class DiceSavedGameLoad
{
    None,    // no file
    Refused, // a file that failed the reader: deleted and traced
    Loaded,
};

// Writes the file (mode 0600); false when it cannot be written.
bool StoreSavedGame(const std::string& path, const DiceSavedGame& game);
DiceSavedGameLoad LoadSavedGame(const std::string& path, DiceSavedGame& game);
