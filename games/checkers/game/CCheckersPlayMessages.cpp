// The game messages CCheckersPlay receives: who may send each type, White's requests checked and
// relayed by the leader, and what every member does with the leader's and the players' messages.

#include "games/checkers/game/CCheckersPlay.h"

#include "games/checkers/game/CheckersPlayIds.h"
#include "platform/base/Trace.h"

#include <string>

namespace {

// These types are valid only on the way from White to the leader; once checked, each is relayed
// under its counterpart in IsLeaderMessage.
bool IsWhiteRequest(uint32_t type)
{
    return type == MSG_PICK_REQUEST || type == MSG_PUT_DOWN_REQUEST || type == MSG_MOVE_REQUEST ||
           type == MSG_NO_MOVES_REQUEST || type == MSG_DRAW_ANSWER_REQUEST;
}

bool IsLeaderMessage(uint32_t type)
{
    return type == MSG_PICK || type == MSG_PUT_DOWN || type == MSG_MOVE || type == MSG_TURN ||
           type == MSG_NO_MOVES || type == MSG_RULES || type == MSG_DRAW_ANSWER;
}

} // namespace

void CCheckersPlay::Drop(uint32_t type, int32_t senderId, const char* why) const
{
    win::trace::Write("Checkers: message " + std::to_string(type) + " from " + std::to_string(senderId) +
                      " dropped: " + why);
}

// Compares the move White sent with the one the leader built itself, so a difference in piece, end
// or kind is enough to refuse it.
bool CCheckersPlay::SameMove(const CheckersMove& a, const CheckersMove& b)
{
    const bool same = a.seat == b.seat && a.fromRow == b.fromRow && a.fromColumn == b.fromColumn &&
                      a.toRow == b.toRow && a.toColumn == b.toColumn && a.piece == b.piece &&
                      a.end == b.end && a.kind == b.kind;
    // The captured fields mean something only for a capture.
    return same && (a.kind != kCheckersCapture ||
                    (a.capturedRow == b.capturedRow && a.capturedColumn == b.capturedColumn &&
                     a.capturedPiece == b.capturedPiece));
}

// Sorts a message by type into three groups, and each group checks the sender before its handler
// reads the rest. Messages are ignored altogether while m_messagesAccepted is false.
void CCheckersPlay::OnGameMessage(uint32_t type, std::span<const uint8_t> payload, int32_t senderId)
{
    // Every member ignores what it sent itself: the sender acted on it when it sent it.
    if (!m_messagesAccepted || senderId == m_seating.myId)
        return;
    if (IsWhiteRequest(type)) {
        if (!m_leader)
            return Drop(type, senderId, "not the leader");
        // An id of 0 means White's member is not known yet, so his requests are refused until a
        // join or enumeration names him.
        if (m_whiteId == 0 || senderId != m_whiteId)
            return Drop(type, senderId, "not from White");
        return OnWhiteRequest(type, payload);
    }
    if (IsLeaderMessage(type)) {
        if (senderId != LeaderId())
            return Drop(type, senderId, "not from the leader");
        return OnLeaderMessage(type, payload);
    }
    if (type == MSG_DRAW_OFFER || type == MSG_RESIGN) {
        // Either player sends these straight to the group, so the payload's seat decides who may
        // have sent it: seat 0 must come from the leader, seat 1 from m_whiteId.
        const std::optional<int32_t> seat = ReadCheckersSeat(payload);
        if (!seat)
            return Drop(type, senderId, "bad payload");
        const int32_t entitled = *seat == int32_t(CheckersSide::Black) ? LeaderId() : m_whiteId;
        if (entitled == 0 || senderId != entitled)
            return Drop(type, senderId, "not from the seat's player");
        return OnPlayerMessage(type, *seat);
    }
    // Unlike a dropped message, which is only traced, a type outside the three groups shows the
    // user a notice.
    m_view.ShowNotice(checkers::kInvalidMessageText);
}

// Runs only at the leader, with the sender already matched to White. Each request is checked
// against the leader's own board and hand, relayed to the group, and then applied locally, because
// the leader ignores its own messages when they come in.
void CCheckersPlay::OnWhiteRequest(uint32_t type, std::span<const uint8_t> payload)
{
    const int32_t white = int32_t(CheckersSide::White);
    if (m_over || !m_opponentPresent)
        return Drop(type, m_whiteId, "no game runs");
    // Handled before the turn check, since an answer to a draw offer does not depend on whose turn
    // it is.
    if (type == MSG_DRAW_ANSWER_REQUEST) {
        const std::optional<CheckersDrawAnswer> answer = ReadCheckersDrawAnswer(payload);
        if (!answer || answer->seat != white)
            return Drop(type, m_whiteId, "bad payload");
        // OnDrawAnswer resets the offer to -1, so a second answer to the same offer is refused
        // here.
        if (m_drawOfferSeat != int32_t(CheckersSide::Black))
            return Drop(type, m_whiteId, "no draw offer of the leader is open");
        SendToGroup(MSG_DRAW_ANSWER, WriteCheckersDrawAnswer(*answer));
        return OnDrawAnswer(*answer);
    }
    if (m_currentSeat != white)
        return Drop(type, m_whiteId, "not White's turn");
    if (type == MSG_NO_MOVES_REQUEST) {
        const std::optional<int32_t> seat = ReadCheckersSeat(payload);
        if (!seat || *seat != white)
            return Drop(type, m_whiteId, "bad payload");
        // White's claim is not taken on its word: having no move loses the game, so the leader
        // asks its own rules first.
        if (m_rules.CanAnyMove(CheckersSide::White))
            return Drop(type, m_whiteId, "White can move");
        SendToGroup(MSG_NO_MOVES, WriteCheckersSeat(white));
        return OnNoMoves(white);
    }
    if (type == MSG_MOVE_REQUEST) {
        const std::optional<CheckersMove> move = ReadCheckersMove(payload);
        if (!move || move->seat != white)
            return Drop(type, m_whiteId, "bad payload");
        // A move has to start from the square of the piece in hand, so an accepted pick must come
        // before it.
        if (m_hand.code == 0 || move->fromRow != m_hand.row || move->fromColumn != m_hand.column)
            return Drop(type, m_whiteId, "not the piece in hand");
        // The leader builds the move itself from the target square alone and then requires White's
        // version to be identical, captured piece included.
        const std::optional<CheckersMove> legal = BuildMove(CheckersSide::White, move->toRow, move->toColumn);
        if (!legal || !SameMove(*legal, *move))
            return Drop(type, m_whiteId, "illegal move");
        // The reader must accept the payload before this line, as first() needs at least that many
        // bytes; extra bytes at the end are not relayed.
        SendToGroup(MSG_MOVE, payload.first(kCheckersMoveBytes));
        ApplyMove(*move, /*received=*/true);
        // The turn is handed on only after the move is applied. With another end value the leader
        // sends no turn message here.
        if (move->end == kCheckersTurnPasses)
            PassTurn();
        return;
    }
    // Only the pick and put-down requests get this far, and both carry the same payload.
    const std::optional<CheckersPick> pick = ReadCheckersPick(payload);
    if (!pick || pick->seat != white)
        return Drop(type, m_whiteId, "bad payload");
    if (type == MSG_PICK_REQUEST) {
        // The code sent must also equal the cell's content, because TakeInHand works from the
        // received pick.
        if (!MayPick(CheckersSide::White, pick->row, pick->column) ||
            m_rules.Cell(pick->row, pick->column) != pick->code)
            return Drop(type, m_whiteId, "illegal pick");
        SendToGroup(MSG_PICK, payload.first(kCheckersPickBytes));
        return TakeInHand(*pick, /*sound=*/true);
    }
    // A put-down must name exactly the piece and square in hand, and is refused while the hand's
    // sequence flag is set.
    if (m_hand.code == 0 || m_hand.sequence || pick->row != m_hand.row || pick->column != m_hand.column ||
        pick->code != m_hand.code)
        return Drop(type, m_whiteId, "illegal put-down");
    SendToGroup(MSG_PUT_DOWN, payload.first(kCheckersPickBytes));
    PutBack(*pick, /*sound=*/true);
}

// Runs at members other than the leader, for messages already matched to the leader's id. Nothing
// is checked against the rules again, since the leader has done that; only the payload has to be
// readable.
void CCheckersPlay::OnLeaderMessage(uint32_t type, std::span<const uint8_t> payload)
{
    switch (type) {
    case MSG_PICK:
    case MSG_PUT_DOWN: {
        const std::optional<CheckersPick> pick = ReadCheckersPick(payload);
        if (!pick)
            return Drop(type, LeaderId(), "bad payload");
        // White gets his own action back through the leader's relay; skipping it keeps the action
        // from being applied twice.
        if (IsOwnSeat(pick->seat))
            return;
        if (type == MSG_PICK)
            return TakeInHand(*pick, /*sound=*/true);
        return PutBack(*pick, /*sound=*/true);
    }
    case MSG_MOVE: {
        const std::optional<CheckersMove> move = ReadCheckersMove(payload);
        if (!move)
            return Drop(type, LeaderId(), "bad payload");
        if (!IsOwnSeat(move->seat))
            ApplyMove(*move, /*received=*/true);
        return;
    }
    case MSG_TURN:
    case MSG_NO_MOVES: {
        const std::optional<int32_t> seat = ReadCheckersSeat(payload);
        if (!seat)
            return Drop(type, LeaderId(), "bad payload");
        // A turn message has no own-seat test: the turn has to be set at the very player it names
        // as well.
        if (type == MSG_TURN)
            return SetTurn(*seat);
        return OnNoMoves(*seat);
    }
    case MSG_RULES: {
        const std::optional<CheckersOptions> options = ReadCheckersRules(payload);
        if (!options)
            return Drop(type, LeaderId(), "bad payload");
        // The member's own rules take the options before the dialog shows them, so later checks
        // here use the leader's settings.
        m_rules.SetOptions(*options);
        return m_view.ShowRulesDialog(*options, /*editable=*/false);
    }
    case MSG_DRAW_ANSWER: {
        const std::optional<CheckersDrawAnswer> answer = ReadCheckersDrawAnswer(payload);
        if (!answer)
            return Drop(type, LeaderId(), "bad payload");
        return OnDrawAnswer(*answer);
    }
    default:
        return;
    }
}

void CCheckersPlay::OnPlayerMessage(uint32_t type, int32_t seat)
{
    if (IsOwnSeat(seat))
        return;
    if (type == MSG_DRAW_OFFER) {
        // Viewers ignore offers, so no proposal opens for them.
        if (!m_player)
            return;
        // Remembers whose offer is open; at the leader, White's later answer counts only while
        // this is Black's seat.
        m_drawOfferSeat = seat;
        // Closes an earlier proposal first, so a repeated offer does not leave two dialogs open.
        m_view.CloseDialog(checkers::kDrawProposalDialog);
        return m_view.ShowDialog(checkers::kDrawProposalDialog);
    }
    // A resignation: the resigning player loses.
    if (m_player)
        m_view.ShowDialog(checkers::kOpponentResignedDialog);
    else
        m_view.ShowDialog(seat == int32_t(CheckersSide::Black) ? checkers::kBlackResignedDialog
                                                               : checkers::kWhiteResignedDialog);
    m_view.PlaySound(checkers::kSoundResign);
    // The winner is the seat that did not resign: seat 0 resigning makes White the winner.
    GameOver(/*fanfare=*/true, OtherSide(CheckersSide(seat)));
}

// The stuck side loses. The player at that seat returns early, as the message only repeats his own
// claim.
void CCheckersPlay::OnNoMoves(int32_t seat)
{
    if (IsOwnSeat(seat))
        return;
    GameOver(/*fanfare=*/true, OtherSide(CheckersSide(seat)));
}

void CCheckersPlay::OnDrawAnswer(const CheckersDrawAnswer& answer)
{
    if (IsOwnSeat(answer.seat))
        return;
    // Cleared on a refusal too, so another answer needs a new offer.
    m_drawOfferSeat = -1;
    if (!answer.accepted) {
        // The answering player has returned above, so the only player who sees the refusal is the
        // one who offered; viewers see nothing.
        if (m_player)
            m_view.ShowDialog(checkers::kDrawDeclinedDialog);
        return;
    }
    m_view.PlaySound(checkers::kSoundDraw);
    m_view.ShowDialog(m_player ? checkers::kDrawAcceptedDialog : checkers::kGameDrawnDialog);
    // A draw passes no winner and starts no fanfare, unlike a resignation or a side without moves.
    GameOver(/*fanfare=*/false, std::nullopt);
}
