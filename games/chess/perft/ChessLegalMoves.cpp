/*
 * Finds a side's legal moves by trying each of its pieces on all 64 squares and letting the
 * model's rules decide. Moves come out in order of origin, then target, with a promoting pawn's
 * four choices together. The list is built from questions to the model; no move is played on it.
 */
#include "games/chess/perft/ChessLegalMoves.h"

#include "games/chess/perft/ChessFen.h"

namespace {

constexpr char kPromotionLetters[] = " qrnb"; // index = ChessPromotionChoice

} // namespace

std::string ChessListedMove::Name() const
{
    std::string name =
        ChessSquareName(move.fromRow, move.fromColumn) + ChessSquareName(move.toRow, move.toColumn);
    if (promotion)
        name += kPromotionLetters[promotion];
    return name;
}

// Expects a positive code: the negative code of a lifted pawn matches neither case.
bool ReachesLastRow(int32_t piece, int toRow)
{
    return (piece == kChessWhitePawn && toRow == kChessBlackBackRow) ||
           (piece == kChessBlackPawn && toRow == kChessWhiteBackRow);
}

std::vector<ChessListedMove> ListLegalMoves(CChessModel& model, ChessSide side, bool lift)
{
    std::vector<ChessListedMove> moves;
    for (int from = 0; from < kChessSquares; ++from) {
        const int r1 = from / kChessColumns, c1 = from % kChessColumns;
        const int32_t code = AbsCode(model.Square(r1, c1));
        if (!IsCodeOfSide(side, code))
            continue;
        // The piece must be back on its square before the next one is tried, or later answers
        // would come from a changed board.
        if (lift)
            model.LiftPiece(r1, c1, code);
        for (int to = 0; to < kChessSquares; ++to) {
            const int r2 = to / kChessColumns, c2 = to % kChessColumns;
            if (!model.CanMove(side, code, r1, c1, r2, c2, false) ||
                model.LeavesKingInCheck(side, r1, c1, r2, c2))
                continue;
            // The target square is read as it stands, so an en-passant capture is listed with
            // captured 0.
            ChessMove move{r1, c1, r2, c2, code, AbsCode(model.Square(r2, c2))};
            if (!ReachesLastRow(code, r2)) {
                moves.push_back({move, 0});
                continue;
            }
            for (ChessPromotionChoice choice : {ChessPromotionChoice::Queen, ChessPromotionChoice::Rook,
                                                ChessPromotionChoice::Knight, ChessPromotionChoice::Bishop})
                moves.push_back({move, static_cast<int>(choice)});
        }
        if (lift)
            model.PutBackPiece(r1, c1, code);
    }
    return moves;
}
