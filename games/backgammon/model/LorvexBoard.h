#pragma once
// The 30 locations of the board: each a signed count (positive side 0, negative side 1) and a
// stack of piece identities from slot 1 (bottom) upward; slot k is occupied while k <= |count|.
// Placing a piece on a point, bar or start tray keeps the pyramid's layering: a piece lies on two
// pieces of the layer beneath, and larger identities lie over smaller ones, as the drawing order
// of the pieces' pictures has them.
//
//     LorvexBoard board;
//     board.ResetPosition(&display);
//     board.PlacePiece(5, +2, 7, /*keepCount=*/false, &display);

#include "games/backgammon/model/ILorvexPieceDisplay.h"
#include "games/backgammon/model/LorvexCodes.h"

#include <array>
#include <cstdint>

class LorvexBoard
{
public:
    int32_t Count(int location) const { return m_counts[location]; }
    // Slot 1 to 15 of the location's stack; a slot above |count| holds whatever lay there last.
    int32_t Identity(int location, int slot) const { return m_stacks[location][slot - 1]; }
    // The top piece of an occupied location.
    int32_t TopIdentity(int location) const;
    void SetCount(int location, int32_t count) { m_counts[location] = count; }

    // Every location empty, then both start trays filled: side 0 with identities 14 down to 0,
    // side 1 with 0 up to 14, each placed by the layering rule.
    void ResetPosition(ILorvexPieceDisplay* show);

    // CTrelvGame::PlacePiece: slot |s| of the location gets the identity (side by the sign of s)
    // and, unless keepCount, the count becomes s; then the layering rule may trade it downward.
    // With show (non-null) every piece that changed place is shown at its slot. s is never 0 and
    // |s| at most 15, identity 0 to 14: the caller checks what comes from outside.
    void PlacePiece(int location, int32_t s, int32_t identity, bool keepCount, ILorvexPieceDisplay* show);
    // CTrelvGame::RemovePiece: the count moves one step toward 0 from `count`; with show the
    // piece's picture is hidden.
    void RemovePiece(int location, int32_t count, int32_t identity, ILorvexPieceDisplay* show);

    bool operator==(const LorvexBoard& other) const; // counts and occupied slots

private:
    std::array<int32_t, kLorvexLocations> m_counts{};
    std::array<std::array<int32_t, kLorvexPiecesPerSide>, kLorvexLocations> m_stacks{};
};
