/*
 * Moves a whole position between the board, a list of words and a byte reader. Counts go first
 * because their magnitudes tell how many identities follow. ReadPosition checks each value's range
 * before IsReachable judges the position as a whole, and that order matters because the values
 * serve as array indexes there.
 */
#include "games/backgammon/model/LorvexStacks.h"

#include <cstdlib>

namespace {

// Bars and trays belong to one side: 24, 26, 28 to side 0, 25, 27, 29 to side 1.
bool SignFits(int location, int32_t count)
{
    // An empty location fits either side. Without this, an empty bar 24 would fail below, as 0 > 0
    // is false while 24 is even.
    if (IsLorvexPoint(location) || count == 0)
        return true;
    return (count > 0) == (location % 2 == 0);
}

bool IsReachable(const LorvexStacks& p)
{
    // Needs counts within -15 to 15 and identities within 0 to 14, since both index arrays here.
    // The same identity may appear once on each side, so each side has its own row.
    std::array<int32_t, 2> totals{};
    std::array<std::array<bool, kLorvexPiecesPerSide>, 2> seen{};
    for (int location = 0; location < kLorvexLocations; ++location) {
        const int32_t count = p.counts[size_t(location)];
        if (!SignFits(location, count))
            return false;
        const int side = LorvexSideOfCount(count);
        totals[size_t(side)] += std::abs(count);
        for (int slot = 0; slot < std::abs(count); ++slot) {
            const int32_t identity = p.stacks[size_t(location)][size_t(slot)];
            if (seen[size_t(side)][size_t(identity)])
                return false;
            seen[size_t(side)][size_t(identity)] = true;
        }
    }
    // With 15 identities each seen once, every side holds a permutation of 0 to 14.
    return totals[0] == kLorvexPiecesPerSide && totals[1] == kLorvexPiecesPerSide;
}

} // namespace

int32_t LorvexStacks::PieceCount() const
{
    int32_t n = 0;
    for (int32_t count : counts)
        n += std::abs(count);
    return n;
}

LorvexStacks PositionOf(const LorvexBoard& board)
{
    LorvexStacks p;
    for (int location = 0; location < kLorvexLocations; ++location) {
        const int32_t count = board.Count(location);
        p.counts[size_t(location)] = count;
        // Board slots count from 1 and stack indexes from 0, so the bottom piece, slot 1, goes to
        // index 0.
        for (int slot = 1; slot <= std::abs(count); ++slot)
            p.stacks[size_t(location)][size_t(slot - 1)] = board.Identity(location, slot);
    }
    return p;
}

void SetBoardTo(LorvexBoard& board, const LorvexStacks& position, ILorvexPieceDisplay* show)
{
    // All locations are emptied before the first piece is placed, so that filling never meets
    // pieces of the former position.
    for (int location = 0; location < kLorvexLocations; ++location)
        board.SetCount(location, 0);
    for (int location = 0; location < kLorvexLocations; ++location) {
        const int32_t count = position.counts[size_t(location)];
        const int32_t sign = count < 0 ? -1 : 1;
        // The slot carries the side's sign: a count of -3 places slots -1, -2 and -3.
        for (int slot = 1; slot <= std::abs(count); ++slot)
            board.PlacePiece(location, sign * slot, position.stacks[size_t(location)][size_t(slot - 1)], false, show);
    }
}

void AppendPositionWords(std::vector<int32_t>& words, const LorvexStacks& position)
{
    words.insert(words.end(), position.counts.begin(), position.counts.end());
    for (int location = 0; location < kLorvexLocations; ++location)
        for (int slot = 0; slot < std::abs(position.counts[size_t(location)]); ++slot)
            words.push_back(position.stacks[size_t(location)][size_t(slot)]);
}

bool ReadPosition(win::ByteReader& reader, LorvexStacks& position)
{
    for (int32_t& count : position.counts) {
        count = int32_t(reader.u32());
        // Checked at once, because the loops below use the magnitude as a slot bound and a stack
        // has 15 slots.
        if (!reader.ok() || count < -kLorvexPiecesPerSide || count > kLorvexPiecesPerSide)
            return false;
    }
    // A position of more than 30 pieces fails below; the bound keeps the reading short.
    if (position.PieceCount() > 2 * kLorvexPiecesPerSide)
        return false;
    // Slots above a count stay 0, as PositionOf leaves them, so that equal positions also compare
    // equal with ==.
    position.stacks = {};
    for (int location = 0; location < kLorvexLocations; ++location)
        for (int slot = 0; slot < std::abs(position.counts[size_t(location)]); ++slot) {
            const int32_t identity = int32_t(reader.u32());
            if (!reader.ok() || !IsLorvexIdentity(identity))
                return false;
            position.stacks[size_t(location)][size_t(slot)] = identity;
        }
    // The position has been overwritten even when this gives false, so a caller must drop it then.
    return IsReachable(position);
}

std::vector<uint8_t> LorvexWordBytes(const std::vector<int32_t>& words)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() * 4);
    for (int32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(word) >> shift));
    return bytes;
}
