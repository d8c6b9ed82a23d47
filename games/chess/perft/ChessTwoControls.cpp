/*
 * Keeps two chess models, one for each player's control, in step through a game and tracks whose
 * turn it is. A position goes into both models, the side to move lists its moves from its own
 * model, and a played move is applied to both before the turn passes. IsMated therefore asks about
 * the player who must answer the move just played.
 */
#include "games/chess/perft/ChessTwoControls.h"

#include "games/chess/perft/ChessFen.h"

ChessTwoControls::ChessTwoControls(IChessBoardDisplay* display)
    : m_white(display, /*whiteSide=*/true), m_black(display, /*whiteSide=*/false)
{
}

bool ChessTwoControls::Load(std::string_view fen)
{
    std::optional<ChessSide> side = LoadChessFen(m_white, fen);
    if (!side || !LoadChessFen(m_black, fen))
        return false;
    // The turn is taken over only once both models have accepted the text.
    m_toMove = *side;
    return true;
}

void ChessTwoControls::SetInitialPosition()
{
    m_white.SetInitialPosition();
    m_black.SetInitialPosition();
    m_toMove = ChessSide::White;
}

std::vector<ChessListedMove> ChessTwoControls::LegalMoves()
{
    return ListLegalMoves(Control(m_toMove), m_toMove, /*lift=*/true);
}

bool ChessTwoControls::Play(const ChessListedMove& listed)
{
    const ChessSide side = m_toMove;
    CChessModel& mover = Control(side);
    CChessModel& other = Control(OtherSide(side));
    const ChessMove& move = listed.move;
    mover.LiftPiece(move.fromRow, move.fromColumn, move.piece);
    other.LiftPiece(move.fromRow, move.fromColumn, move.piece);
    if (listed.promotion)
        mover.SetPromotionPending(move.toRow, move.toColumn);
    int check = mover.ApplyMove(move, /*display=*/false, /*inputFlag=*/true);
    mover.ApplyMove(move, /*display=*/true, /*inputFlag=*/true);
    other.ApplyMove(move, /*display=*/true, /*inputFlag=*/false);
    // The flag from ApplyMove was found with the pawn still on the last row, so it is asked again
    // once the new piece stands there. A pawn reaching a8 gives no check along the row to a king
    // on e8, but a queen there can.
    if (listed.promotion) {
        const int32_t code = PromotionCode(static_cast<ChessPromotionChoice>(listed.promotion), side);
        mover.SetSquare(move.toRow, move.toColumn, code, true);
        check = mover.GivesCheck(side);
        other.SetSquare(move.toRow, move.toColumn, code, true);
    }
    m_toMove = OtherSide(side);
    return check != 0;
}

bool ChessTwoControls::IsMated()
{
    return Control(m_toMove).HasLegalMove(m_toMove) == 2;
}
