/*
 * Folds the two colours of a captured kind into one index, which selects both the counter in
 * m_counts and its limits in kCapturedKinds, so the two tables must keep the same order.
 */
#include "games/chess/model/ChessCaptureCounters.h"

#include "games/chess/model/ChessCodes.h"

namespace {

struct CapturedKind
{
    int maximum;
    int firstSlot; // the slot of the first piece of the kind is firstSlot + 1, the queen's 0
};

// Indexed by (code - 3) / 2: queen, rook, knight, bishop, pawn.
constexpr CapturedKind kCapturedKinds[] = {{1, -1}, {2, 0}, {2, 2}, {2, 4}, {8, 6}};

std::optional<int> CapturedKindIndex(int32_t code)
{
    if (code < kChessWhiteQueen || code > kChessHighestCode)
        return std::nullopt;
    // Integer division joins the colours: black queen 4 gives 0, black pawn 12 gives 4.
    return (code - kChessWhiteQueen) / 2;
}

} // namespace

std::optional<int> ChessCaptureCounters::Count(int strip, int32_t code)
{
    std::optional<int> kind = CapturedKindIndex(code);
    if (!kind || (strip != kChessOwnLossStrip && strip != kChessOpponentLossStrip))
        return std::nullopt;
    int& count = m_counts[strip][*kind];
    if (count < kCapturedKinds[*kind].maximum)
        ++count;
    // A third rook leaves the count at 2 and gives slot 2 + 0 = 2 again; the eighth pawn gives 8 +
    // 6 = 14.
    return count + kCapturedKinds[*kind].firstSlot;
}

int ChessCaptureCounters::CountOf(int strip, int32_t code) const
{
    std::optional<int> kind = CapturedKindIndex(code);
    if (!kind || (strip != kChessOwnLossStrip && strip != kChessOpponentLossStrip))
        return 0;
    return m_counts[strip][*kind];
}

void ChessCaptureCounters::Reset()
{
    m_counts = {};
}
