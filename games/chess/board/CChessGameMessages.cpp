// CChessGame: the other members' chess messages. Each is taken only from the member entitled to
// send it (the host attests the sender) and only with a record of its full size whose squares and
// codes lie in range; the leader also checks seat 2's requests against the rules before it relays
// them. What is dropped is traced and changes nothing.

#include "games/chess/board/CChessGame.h"
#include "games/chess/model/ChessMessages.h"
#include "games/chess/model/ChessSounds.h"

#include "games/framework/CGameGroup.h"
#include "platform/base/Trace.h"

#include <array>
#include <string>

using namespace chessmsg;

namespace {

constexpr char kInvalidMessageText[] = "Invalid game message !";

void Drop(uint32_t type, int32_t senderId, const char* why)
{
    win::trace::Write("CChessGame: message " + std::to_string(type) + " from " + std::to_string(senderId) +
                      " dropped: " + why);
}

} // namespace

// The leader is matched before the seats, so it is player 0 whatever m_seats holds, and the member
// in m_seats[1] is player 1. Everyone else, and a call without a group, gives -1. These numbers
// are what IsEntitled compares with a record's first entry.
int32_t CChessGame::SeatedPlayerNumber(int32_t memberId) const
{
    if (!Group())
        return -1;
    if (memberId == Group()->GetMembership().GetLeaderId())
        return 0;
    if (m_seats[1].occupied && m_seats[1].memberId == memberId)
        return 1;
    return -1;
}

// Needs a group and a record that has already been read, because most branches look at entries[0],
// the player the record speaks of. A type not listed here is refused.
bool CChessGame::IsEntitled(uint32_t type, std::span<const int32_t> entries, int32_t senderId) const
{
    const int32_t leaderId = Group()->GetMembership().GetLeaderId();
    switch (type) {
    // These types carry the leader's decisions for the table, so the sender's id alone settles the
    // matter.
    case MSG_SELECT_DISPATCH:
    case MSG_DESELECT_DISPATCH:
    case MSG_MOVE_DISPATCH:
    case MSG_TURN_DISPATCH:
    case MSG_DRAW_ANSWER_DISPATCH:
    case MSG_CLOCK_SETTING:
    case MSG_CLOCK_START:
    case MSG_PROMOTION_DISPATCH:
        return senderId == leaderId;
    case MSG_SELECT_REQUEST:
    case MSG_DESELECT_REQUEST:
    case MSG_MOVE_REQUEST:
    case MSG_DRAW_ANSWER_REQUEST:
    case MSG_PROMOTION_REQUEST:
        // Requests are handled only by the leader, and only when they come from the member in
        // m_seats[1] and name player 1. A leader who also held that seat is refused, since its own
        // actions go out as dispatches.
        return m_leader && SeatedPlayerNumber(senderId) == 1 && senderId != leaderId && entries[0] == 1;
    case MSG_DRAW_OFFER:
    case MSG_RESIGN:
        return SeatedPlayerNumber(senderId) == entries[0];
    case MSG_CHECK:
    // Entry 0 names the player who gave check, not the sender: for a check by player 0 the sender
    // must be player 1.
    case MSG_MATE:
        // The checked or mated player answers the other player's move.
        return SeatedPlayerNumber(senderId) == 1 - entries[0];
    default:
        return false;
    }
}

// The tests run in a fixed order: the type must be known before the record can be read, and the
// record must be read before IsEntitled may look at its entries. The model and the dialogs are
// touched only after all of them pass.
void CChessGame::OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId)
{
    if (!Group() || !m_boardReady)
        return;
    // The state record has a known layout but arrives through StateDispatch, so here it counts as
    // unknown. This is the one kind of drop that also shows the user a notice.
    if (!ChessRecordEntries(type) || type == kChessStateType) {
        Drop(type, senderId, "unknown type");
        ShowNotice(kInvalidMessageText);
        return;
    }
    const std::optional<std::vector<int32_t>> read =
        ReadChessRecord(type, std::span<const uint8_t>(payload, length));
    if (!read) {
        Drop(type, senderId, "short record or value out of range");
        return;
    }
    const std::vector<int32_t>& e = *read;
    if (!IsEntitled(type, e, senderId)) {
        Drop(type, senderId, "sender not entitled");
        return;
    }
    switch (type) {
    case MSG_SELECT_REQUEST:
    case MSG_DESELECT_REQUEST:
    case MSG_MOVE_REQUEST:
    case MSG_DRAW_ANSWER_REQUEST:
    case MSG_PROMOTION_REQUEST:
        return OnSeatTwoRequest(type, e);
    case MSG_SELECT_DISPATCH:
        // The player who lifted the piece has done so already in LiftOwnPiece, so only the others
        // repeat it on their models.
        if (!IsOwn(e))
            m_model.LiftPiece(e[1], e[2], e[3]);
        // For members other than the leader, the first lift seen is what marks the game as started
        // and gives a player the draw and resign buttons.
        if (!m_inProgress)
            MarkGameStarted();
        return;
    case MSG_DESELECT_DISPATCH:
        if (!IsOwn(e))
            m_model.PutBackPiece(e[1], e[2], e[3]);
        return;
    case MSG_MOVE_DISPATCH:
        return OnMoveDispatch(e);
    case MSG_TURN_DISPATCH:
        return SetTurn(e[0]);
    case MSG_DRAW_OFFER:
        // Only a player is asked to answer; onlookers receive the offer without a dialog.
        if (!IsOwn(e) && m_playerFlag)
            OpenDialog(kDrawProposalDialog);
        return;
    case MSG_DRAW_ANSWER_DISPATCH:
        if (!IsOwn(e))
            OnDrawAnswer(e);
        return;
    case MSG_RESIGN:
        if (!IsOwn(e))
            OnResign(e[0]);
        return;
    case MSG_CLOCK_SETTING:
        if (!IsOwn(e))
            OnClockSetting(e[1], e[2]);
        return;
    case MSG_CLOCK_START:
        return OnClockStart();
    case MSG_PROMOTION_DISPATCH:
        // The new piece must stand on the board before AnswerCheck looks for legal replies,
        // because the check may come from that very piece.
        if (!IsOwn(e)) {
            m_model.SetSquare(e[1], e[2], e[kPromotionCode], true);
            if (e[kPromotionGivesCheck] == 1 && m_playerFlag)
                AnswerCheck(e[0]);
        }
        return;
    case MSG_CHECK:
        return OnCheck(e[0]);
    case MSG_MATE:
        Trace("player " + std::to_string(e[0]) + " mates");
        StopFlashing();
        PlaySound(kChessSoundMate);
        // Entry 0 is the player who gave mate, so it goes to GameOver unchanged as the winner.
        GameOver(e[0], false);
        return;
    default:
        return;
    }
}

// Runs on the leader only, since IsEntitled requires m_leader for requests. Each accepted board
// change is made in the leader's model first and then sent on under the matching dispatch type, so
// later requests are tested against the updated position.
void CChessGame::OnSeatTwoRequest(uint32_t type, std::span<const int32_t> e)
{
    // Seat 2 acts only on its own turn, with its own pieces, legally; the leader relays nothing else.
    const bool blackToAct = m_opponent && m_turn == 1 && m_opponentPromotion == kChessNoSquare;
    switch (type) {
    case MSG_SELECT_REQUEST:
        // The square must hold exactly the named piece and no other piece may be lifted.
        if (!blackToAct || !IsCodeOfSide(ChessSide::Black, e[3]) || m_model.Square(e[1], e[2]) != e[3] ||
            m_model.LiftedSquare() != kChessNoSquare)
            return Drop(type, m_seats[1].memberId, "not black's piece to lift");
        // A lifted piece stays on its square with its code negated: code c becomes -c. The
        // deselect request looks for -c and restores c.
        m_model.SetSquare(e[1], e[2], -e[3], false);
        return SendToTable(MSG_SELECT_DISPATCH, e);
    case MSG_DESELECT_REQUEST:
        if (!blackToAct || !IsCodeOfSide(ChessSide::Black, e[3]) || m_model.Square(e[1], e[2]) != -e[3])
            return Drop(type, m_seats[1].memberId, "no such lifted piece");
        m_model.SetSquare(e[1], e[2], e[3], false);
        return SendToTable(MSG_DESELECT_DISPATCH, e);
    case MSG_MOVE_REQUEST: {
        const std::optional<ChessMove> move = ReadChessMoveRecord(e);
        if (!blackToAct || !move || !IsLegalSeatTwoMove(*move, e))
            return Drop(type, m_seats[1].memberId, "not a legal move of black");
        return RelaySeatTwoMove(e);
    }
    case MSG_DRAW_ANSWER_REQUEST:
        return SendToTable(MSG_DRAW_ANSWER_DISPATCH, e);
    case MSG_PROMOTION_REQUEST: {
        // Only the square RelaySeatTwoMove noted is accepted. The note is cleared at once, so a
        // repeated request finds nothing pending and is dropped.
        if (m_opponentPromotion != ChessSquare{e[1], e[2]})
            return Drop(type, m_seats[1].memberId, "no promotion pending there");
        m_opponentPromotion = kChessNoSquare;
        m_model.SetSquare(e[1], e[2], e[kPromotionCode], false);
        // The check flag is worked out from the leader's model after the new piece is set, not
        // taken from the request.
        const std::array<int32_t, kPromotionEntries> record{e[0], e[1], e[2], e[3],
                                                            m_model.GivesCheck(ChessSide::Black)};
        return DispatchPromotion(record);
    }
    default:
        return;
    }
}

bool CChessGame::IsLegalSeatTwoMove(const ChessMove& move, std::span<const int32_t> e)
{
    const int32_t piece = move.piece;
    // Absolute codes are compared because the moving piece is normally lifted and so stored
    // negated. The captured code must match too, as it is relayed to the whole table.
    if (!IsCodeOfSide(ChessSide::Black, piece) ||
        AbsCode(m_model.Square(move.fromRow, move.fromColumn)) != piece ||
        AbsCode(m_model.Square(move.toRow, move.toColumn)) != move.captured)
        return false;
    // RelaySeatTwoMove trusts this flag to decide whether the turn waits for a promotion, so it
    // has to agree with the piece and its target row.
    if (e[kMovePromotionFlag] != (IsChessPromotionMove(piece, move.toRow) ? 1 : 0))
        return false;
    return m_model.CanMove(ChessSide::Black, piece, move.fromRow, move.fromColumn, move.toRow, move.toColumn,
                           false) &&
           !m_model.LeavesKingInCheck(ChessSide::Black, move.fromRow, move.fromColumn, move.toRow,
                                      move.toColumn);
}

// The caller has already read the record as a move and found it legal, which is why the optional
// is used without a test.
void CChessGame::RelaySeatTwoMove(std::span<const int32_t> e)
{
    const ChessMove move = *ReadChessMoveRecord(e);
    const bool promotion = e[kMovePromotionFlag] == 1;
    m_model.ApplyMove(move, /*display=*/false, /*inputFlag=*/false);
    std::array<int32_t, kMoveDispatchEntries> record{};
    // Entries 0 to 7 are player, from row and column, to row and column, piece, captured code and
    // check flag; the check flag is then replaced. Entries 8 to 11 take the leader's clock.
    std::copy(e.begin(), e.begin() + 8, record.begin());
    // The check flag as the mover's model computes it: after a capture or a move without promotion.
    record[kChessMoveGivesCheck] =
        (move.captured != kChessEmpty || !promotion) ? m_model.GivesCheck(ChessSide::Black) : 0;
    // The move is counted before the clock values are copied, so the dispatch carries the state
    // after it.
    CountMove(1);
    record[8] = m_clock.seconds[0];
    record[9] = m_clock.seconds[1];
    record[10] = m_clock.moves[0];
    record[11] = m_clock.moves[1];
    SendToTable(MSG_MOVE_DISPATCH, record);
    // A promoting move keeps the turn with player 1. While the square is noted, blackToAct is
    // false and further lifts and moves are refused; DispatchPromotion passes the turn later.
    if (promotion) {
        m_opponentPromotion = ChessSquare{move.toRow, move.toColumn};
    } else {
        PassTurn();
    }
}

void CChessGame::OnMoveDispatch(std::span<const int32_t> e)
{
    const ChessMove move = *ReadChessMoveRecord(e);
    Trace("player " + std::to_string(e[0]) + " moves " + ChessSquareName(move.fromRow, move.fromColumn) +
          ChessSquareName(move.toRow, move.toColumn));
    // The mover has applied the move already in MoveLiftedPiece. The clock values below are taken
    // by everyone, the mover included.
    if (!IsOwn(e)) {
        m_model.ApplyMove(move, /*display=*/true, /*inputFlag=*/false);
        if (e[kChessMoveGivesCheck] == 1 && m_playerFlag)
            AnswerCheck(e[0]);
        // Only a plain move flashes; captures and promotions are left out.
        if (move.captured == kChessEmpty && !IsChessPromotionMove(move.piece, move.toRow))
            FlashLastMove(move.toRow, move.toColumn, move.piece);
    }
    TakeClockState(e.subspan(kMoveClockState, 4));
    if (!m_clock.running)
        ShowClockState();
}

// Called on the player who faces the check. The record names the mover, and a HasLegalMove result
// of 2 is reported as mate, anything else as check.
void CChessGame::AnswerCheck(int32_t mover)
{
    const std::array<int32_t, kPlayerEntries> record{mover};
    SendToTable(m_model.HasLegalMove(m_model.LocalSide()) == 2 ? MSG_MATE : MSG_CHECK, record);
}

void CChessGame::OnCheck(int32_t checkingPlayer)
{
    PlaySound(kChessSoundCheck);
    // A viewer whose m_player is 2 has no side: a check by player 0 marks the opponent's king, one
    // by player 1 the own king. A player who gave the check sees the opponent's king marked.
    const bool opponentsKing = checkingPlayer == m_player || (m_player == 2 && checkingPlayer != 1);
    const ChessSquare king = opponentsKing ? m_model.OpponentKingSquare() : m_model.OwnKingSquare();
    FlashCheck(king.row, king.column);
}

void CChessGame::OnDrawAnswer(std::span<const int32_t> e)
{
    // Entry 1 is the answer. Acceptance ends the game for players and onlookers alike; a refusal
    // is shown to a player only and the game goes on.
    if (e[1] == 1) {
        PlaySound(kChessSoundDraw);
        m_dialogs.Close(kDrawAcceptedDialog);
        m_dialogs.Close(kGameDrawnDialog);
        OpenDialog(m_playerFlag ? kDrawAcceptedDialog : kGameDrawnDialog);
        GameOver(1, true);
    } else if (m_playerFlag) {
        OpenDialog(kDrawDeclinedDialog);
    }
}

void CChessGame::OnResign(int32_t player)
{
    m_dialogs.Close(kDrawProposalDialog);
    for (int id : {kOpponentResignedDialog, kWhiteResignedDialog, kBlackResignedDialog})
        m_dialogs.Close(id);
    if (m_playerFlag)
        OpenDialog(kOpponentResignedDialog);
    else
        OpenDialog(player != 0 ? kBlackResignedDialog : kWhiteResignedDialog);
    PlaySound(kChessSoundResign);
    // The winner is the one who did not resign: player 0 resigning gives 1, player 1 gives 0.
    GameOver(player == 0 ? 1 : 0, false);
}
