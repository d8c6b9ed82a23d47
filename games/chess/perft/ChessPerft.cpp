/*
 * Counts the positions reached after a given number of moves, either through ChessTwoControls or
 * on a single CChessModel. Both walks recurse depth first and play each move on a fresh copy, so
 * nothing has to be taken back. Moves are listed on a separate copy, which keeps the position
 * being expanded unchanged.
 */
#include "games/chess/perft/ChessPerft.h"

#include "games/chess/perft/ChessLegalMoves.h"

namespace {

void CountTwoControls(const ChessTwoControls& game, int depth, ChessPerftCount& count)
{
    ChessTwoControls lister = game;
    for (const ChessListedMove& listed : lister.LegalMoves()) {
        ChessTwoControls next = game;
        const bool check = next.Play(listed);
        if (depth > 1) {
            CountTwoControls(next, depth - 1, count);
            continue;
        }
        // Checks and mates are counted for the last move alone, not for those on the way.
        ++count.nodes;
        if (check) {
            ++count.checks;
            if (next.IsMated())
                ++count.mates;
        }
    }
}

void PlayOnOneModel(CChessModel& model, ChessSide side, const ChessListedMove& listed)
{
    model.ApplyMove(listed.move, /*display=*/true, /*inputFlag=*/false);
    // The pawn arrives first and the chosen piece then replaces it: a black knight is 2 × 3 + 2 =
    // 8.
    if (listed.promotion)
        model.SetSquare(listed.move.toRow, listed.move.toColumn,
                        PromotionCode(static_cast<ChessPromotionChoice>(listed.promotion), side), true);
}

} // namespace

ChessPerftCount PerftTwoControls(const ChessTwoControls& game, int depth)
{
    ChessPerftCount count;
    if (depth <= 0)
        count.nodes = 1;
    else
        CountTwoControls(game, depth, count);
    return count;
}

std::map<std::string, uint64_t> DivideTwoControls(const ChessTwoControls& game, int depth)
{
    std::map<std::string, uint64_t> divided;
    ChessTwoControls lister = game;
    for (const ChessListedMove& listed : lister.LegalMoves()) {
        ChessTwoControls next = game;
        next.Play(listed);
        // For a depth of 1 or more these counts add up to PerftTwoControls at the same depth; at
        // depth 1 each move has 1.
        divided[listed.Name()] = PerftTwoControls(next, depth - 1).nodes;
    }
    return divided;
}

uint64_t PerftOneModel(const CChessModel& model, ChessSide toMove, int depth)
{
    if (depth <= 0)
        return 1;
    CChessModel lister = model;
    uint64_t nodes = 0;
    for (const ChessListedMove& listed : ListLegalMoves(lister, toMove, /*lift=*/false)) {
        // The last moves are counted without being played, since no checks or mates are asked for
        // here.
        if (depth == 1) {
            ++nodes;
            continue;
        }
        CChessModel next = model;
        PlayOnOneModel(next, toMove, listed);
        nodes += PerftOneModel(next, OtherSide(toMove), depth - 1);
    }
    return nodes;
}
