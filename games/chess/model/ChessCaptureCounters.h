#pragma once
// The captured-piece counters of the two strips and the strip slot a capture shows. Each kind
// counts up to the number a side starts with; a piece beyond that (a promoted one) shows the
// last slot of its kind again.

#include <array>
#include <cstdint>
#include <optional>

// Strip 1 holds the local side's lost pieces, strip 0 the opponent's.
constexpr int kChessOwnLossStrip = 1;
constexpr int kChessOpponentLossStrip = 0;

class ChessCaptureCounters
{
public:
    // Counts a captured code on a strip; the slot to show, or nothing for a king or a bad code
    // (no counter changes then).
    std::optional<int> Count(int strip, int32_t code);
    // The count of a kind (the code of either colour) on a strip.
    int CountOf(int strip, int32_t code) const;
    void Reset();

private:
    // queen, rook, knight, bishop, pawn
    std::array<std::array<int, 5>, 2> m_counts{};
};
