#include "games/backgammon/model/LorvexBoard.h"

#include <cstdlib>

namespace {

// How far below a slot of the pyramid (5, 4, 3, 2, 1 pieces a layer) its left support lies; the
// right one is the next slot. 0 for the bottom layer, which rests on the board.
int SupportDistance(int slot)
{
    if (slot >= 15)
        return 2;
    if (slot >= 13)
        return 3;
    if (slot >= 10)
        return 4;
    if (slot >= 6)
        return 5;
    return 0;
}

} // namespace

int32_t LorvexBoard::TopIdentity(int location) const
{
    const int32_t count = std::abs(m_counts[location]);
    return count > 0 ? m_stacks[location][count - 1] : 0;
}

void LorvexBoard::ResetPosition(ILorvexPieceDisplay* show)
{
    m_counts.fill(0);
    for (int slot = 1; slot <= kLorvexPiecesPerSide; ++slot) {
        PlacePiece(kLorvexStartTray0, slot, kLorvexPiecesPerSide - slot, false, show);
        PlacePiece(kLorvexStartTray1, -slot, slot - 1, false, show);
    }
}

void LorvexBoard::PlacePiece(int location, int32_t s, int32_t identity, bool keepCount,
                             ILorvexPieceDisplay* show)
{
    const int side = LorvexSideOfCount(s);
    int slot = std::abs(s);
    auto& stack = m_stacks[location];
    stack[slot - 1] = identity;
    if (!keepCount)
        m_counts[location] = s;
    // The borne-off trays hold their pieces edge-on in a row, not in a pyramid.
    const bool layered = location < kLorvexBorneOff0;
    while (layered && SupportDistance(slot) > 0) {
        const int left = slot - SupportDistance(slot);
        const int larger = stack[left] > stack[left - 1] ? left + 1 : left;
        if (stack[larger - 1] <= identity)
            break;
        stack[slot - 1] = stack[larger - 1];
        stack[larger - 1] = identity;
        if (show)
            show->PieceShown(side, stack[slot - 1], location, slot);
        slot = larger;
    }
    if (show)
        show->PieceShown(side, identity, location, slot);
}

void LorvexBoard::RemovePiece(int location, int32_t count, int32_t identity, ILorvexPieceDisplay* show)
{
    m_counts[location] = count > 0 ? count - 1 : count < 0 ? count + 1 : 0;
    if (show)
        show->PieceHidden(LorvexSideOfCount(count), identity);
}

bool LorvexBoard::operator==(const LorvexBoard& other) const
{
    if (m_counts != other.m_counts)
        return false;
    for (int location = 0; location < kLorvexLocations; ++location)
        for (int slot = 1; slot <= std::abs(m_counts[location]); ++slot)
            if (Identity(location, slot) != other.Identity(location, slot))
                return false;
    return true;
}
