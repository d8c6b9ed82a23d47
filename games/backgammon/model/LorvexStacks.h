#pragma once
// A whole position as the state record and the saved game carry it: the 30 signed counts, then
// the identities of every location's stack from the bottom up. What a peer or a file gives is
// taken only when it is a position a game can reach: each side's 15 pieces on the board once
// each, and the bars and trays holding only their owner's pieces.

#include "games/backgammon/model/LorvexBoard.h"
#include "platform/base/ByteReader.h"

#include <array>
#include <cstdint>
#include <vector>

struct LorvexStacks
{
    std::array<int32_t, kLorvexLocations> counts{};
    std::array<std::array<int32_t, kLorvexPiecesPerSide>, kLorvexLocations> stacks{};

    // The number of identities that follow the counts.
    int32_t PieceCount() const;
    bool operator==(const LorvexStacks&) const = default;
};

LorvexStacks PositionOf(const LorvexBoard& board);
// Every location emptied, then filled from the position bottom up (the layering rule keeps a
// layered stack as it is); with show each piece is shown at its place.
void SetBoardTo(LorvexBoard& board, const LorvexStacks& position, ILorvexPieceDisplay* show);

// Counts, then identities, as 32-bit words.
void AppendPositionWords(std::vector<int32_t>& words, const LorvexStacks& position);
// Reads the counts and the identities; false when the reader runs out or the position is not
// one a game can reach (see above).
bool ReadPosition(win::ByteReader& reader, LorvexStacks& position);

// Little-endian bytes of the words.
std::vector<uint8_t> LorvexWordBytes(const std::vector<int32_t>& words);
