#pragma once
// The running game kept on the member's machine, "lorvex.tmp", so that a game broken off can be
// taken up at the member's next table that it leads: little-endian 32-bit words, the format 1,
// the side to move, the position, the dice, their uses and the doublet state, always from the
// point of view of a side-0 owner (a seat-2 player writes its game mirrored). The file is
// replaced whole through the platform's atomic file.

#include "games/backgammon/model/LorvexStacks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr char kLorvexSavedGameName[] = "lorvex.tmp";
constexpr int32_t kLorvexSavedGameFormat = 1;

struct LorvexSavedGame
{
    int32_t sideToMove = 0;
    LorvexStacks position;
    int32_t die1 = 0;
    int32_t die2 = 0;
    int32_t uses1 = 0;
    int32_t uses2 = 0;
    int32_t doubletState = 0;

    bool operator==(const LorvexSavedGame&) const = default;
};

// The game as side 1 sees it made side 0's: the side to move flipped, point L taken from point
// 23 - L, each bar and tray exchanged with the other side's, every count negated.
LorvexSavedGame MirroredSavedGame(const LorvexSavedGame& game);

std::vector<uint8_t> WriteLorvexSavedGame(const LorvexSavedGame& game);
// Nothing for a short file, a format other than 0 or 1, a side to move other than 0 or 1, a
// position no game reaches, dice, uses or doublet state out of range, or uses left on a die
// without a value.
std::optional<LorvexSavedGame> ReadLorvexSavedGame(std::span<const uint8_t> bytes);

enum class LorvexSavedGameLoad
{
    None,    // no file
    Refused, // a file that failed the reader
    Loaded,
};

// Writes the file (mode 0600) through a temporary file and a rename; false when it cannot.
bool StoreLorvexSavedGame(const std::string& path, const LorvexSavedGame& game);
LorvexSavedGameLoad LoadLorvexSavedGame(const std::string& path, LorvexSavedGame& game);
