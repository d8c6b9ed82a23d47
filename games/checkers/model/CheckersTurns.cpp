/*
 * Lists the turns open to a side by trying squares against CheckMove, and counts positions by
 * playing those turns out. LegalCheckersTurns scans the board and either hands a piece to
 * WalkCaptures, which follows its jumps recursively on copies of the position, or collects single
 * steps. ApplyCheckersTurn changes the position it is given, so CheckersPerft applies each turn to
 * a fresh copy before it recurses for the other side.
 */
#include "games/checkers/model/CheckersTurns.h"

namespace {

// The jumps from the piece in hand at (row, column), each followed to the sequence's end.
void WalkCaptures(const CCheckersRules& rules, CheckersSide side, int row, int column, CheckersTurn& steps,
                  std::vector<CheckersTurn>& out)
{
    const int32_t code = rules.Cell(row, column);
    // Starts at distance 2 because a jump needs a square in between for the captured piece. The
    // visitor returns false throughout, so the walk goes on to the other landing squares and
    // diagonals.
    AnyDiagonalSquare(row, column, 2, rules.CaptureReach(code), [&](int toRow, int toColumn) {
        CheckersSquare captured;
        if (rules.CheckMove(side, code, row, column, toRow, toColumn, true, &captured) != kCheckersCapture)
            return false;
        CheckersMove move{int32_t(side),
                          row,
                          column,
                          toRow,
                          toColumn,
                          AbsCode(code),
                          kCheckersTurnPasses,
                          kCheckersCapture,
                          captured.row,
                          captured.column,
                          AbsCode(rules.Cell(captured.row, captured.column))};
        // A copy, so that the next landing square is tried from the position before this jump.
        CCheckersRules after = rules;
        after.ApplyMove(move);
        // Crowning shows as a man's code before the jump and a king's after it. It ends the
        // sequence even where the new king could capture again.
        const bool crowned = !IsKing(code) && IsKing(after.Cell(toRow, toColumn));
        const bool continues = !crowned && after.CanCaptureFrom(side, toRow, toColumn);
        if (continues) {
            move.end = kCheckersSequenceContinues;
            // The piece stays in hand for its next jump: a black man, 2, becomes -2, and the
            // recursive call reads that as its code.
            after.SetCell(toRow, toColumn, -after.Cell(toRow, toColumn));
        }
        // One path is shared by the whole recursion: a jump is pushed, the path is copied to out
        // where the sequence ends, and the jump is popped again. A first jump with two
        // continuations thus gives two turns that begin with the same record.
        steps.push_back(move);
        if (continues)
            WalkCaptures(after, side, toRow, toColumn, steps, out);
        else
            out.push_back(steps);
        steps.pop_back();
        return false;
    });
}

} // namespace

std::vector<CheckersTurn> LegalCheckersTurns(const CCheckersRules& rules, CheckersSide side)
{
    std::vector<CheckersTurn> turns;
    // Capturing is compulsory for the side as a whole: once one piece can jump, plain moves are
    // left out for all of them.
    const bool captureOnly = rules.CanAnyCapture(side);
    for (int row = 0; row < kCheckersRows; ++row)
        for (int column = 0; column < kCheckersColumns; ++column) {
            const int32_t code = rules.Cell(row, column);
            if (!IsDarkSquare(row, column) || !IsCodeOfSide(side, code))
                continue;
            if (captureOnly) {
                CheckersTurn steps;
                WalkCaptures(rules, side, row, column, steps, turns);
                continue;
            }
            AnyDiagonalSquare(row, column, 1, rules.StepReach(code), [&](int toRow, int toColumn) {
                if (rules.CheckMove(side, code, row, column, toRow, toColumn, false) == kCheckersPlainMove)
                    turns.push_back({CheckersMove{int32_t(side), row, column, toRow, toColumn, AbsCode(code),
                                                  kCheckersTurnPasses, kCheckersPlainMove, 0, 0, 0}});
                return false;
            });
        }
    return turns;
}

void ApplyCheckersTurn(CCheckersRules& rules, const CheckersTurn& turn)
{
    for (const CheckersMove& move : turn)
        rules.ApplyMove(move);
}

uint64_t CheckersPerft(const CCheckersRules& rules, CheckersSide side, int depth)
{
    if (depth == 0)
        return 1;
    const std::vector<CheckersTurn> turns = LegalCheckersTurns(rules, side);
    // The last level needs just the number of turns, so none of them is applied. A side without a
    // turn adds 0 leaves here and at greater depths.
    if (depth == 1)
        return turns.size();
    uint64_t leaves = 0;
    for (const CheckersTurn& turn : turns) {
        CCheckersRules after = rules;
        ApplyCheckersTurn(after, turn);
        leaves += CheckersPerft(after, OtherSide(side), depth - 1);
    }
    return leaves;
}
