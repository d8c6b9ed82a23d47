// The turns of CCheckersPlay: the table's seats, a new game, handing the turn on, the local
// player's clicks, building and applying moves, and the end of a game.

#include "games/checkers/game/CCheckersPlay.h"

#include "games/checkers/game/CheckersPlayIds.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"

#include <string>

// Runs one member's side of the game, from taking a seat to the result. StartTable comes first,
// since it sets the seat and the leader role that the other methods branch on. A click picks a
// piece up, puts it back or builds a move, which is sent, applied to the local board and, on the
// leader, followed by passing the turn. The piece in hand lives in two places that must agree:
// m_hand and a negated code on its square. SetTurn starts each turn with an empty hand, and
// GameOver closes play until ResetBoard.
CCheckersPlay::CCheckersPlay(ICheckersPlayLink& link, ICheckersPlayView& view) : m_link(link), m_view(view) {}

void CCheckersPlay::SendToGroup(uint32_t type, std::span<const uint8_t> payload)
{
    m_link.SendGameMessage(m_seating.groupId, type, payload);
}

void CCheckersPlay::SendToLeader(uint32_t type, std::span<const uint8_t> payload)
{
    m_link.SendGameMessage(m_seating.leaderId, type, payload);
}

// The leader's actions go straight to the whole group, while another player's go to the leader
// alone under a separate request type.
void CCheckersPlay::SendAction(uint32_t leaderType, uint32_t whiteType, std::span<const uint8_t> payload)
{
    if (m_leader)
        SendToGroup(leaderType, payload);
    else
        SendToLeader(whiteType, payload);
}

void CCheckersPlay::StartTable(const CheckersSeating& seating)
{
    m_seating = seating;
    m_leader = seating.myId == seating.leaderId;
    m_messagesAccepted = false;
    m_opponentPresent = false;
    // Default options must be set before ResetBoard, whose SetTurn already asks the rules about
    // captures.
    m_rules.SetOptions({});
    m_memberSeats.clear();
    m_unseatedRequests.clear();
    m_whiteId = 0;
    if (seating.hostSeat == 1) {
        m_ownSeat = CheckersSeat::Black;
        m_player = true;
        // Black accepts messages at once. The others wait until OnStateDispatch has read a valid
        // state.
        m_messagesAccepted = true;
        if (seating.leaderId == 0)
            m_view.ShowNotice(checkers::kLeaderIdNullText);
    } else if (seating.hostSeat == 2) {
        m_ownSeat = CheckersSeat::White;
        m_player = true;
        // White needs no wait for an opponent, whereas Black's flag stays false until White is
        // seated and has asked for the state.
        m_opponentPresent = true;
        m_whiteId = seating.myId;
    } else {
        m_ownSeat = CheckersSeat::Viewer;
        m_player = false;
    }
    // The leader counts as a player whatever his seat.
    m_player = m_player || m_leader;
    // Who sits where, for whoever reads the trace (a test driving two programs on a display).
    win::trace::Write("checkers member " + std::to_string(seating.myId) + ": sits as " +
                      (m_ownSeat == CheckersSeat::Black   ? "Black"
                       : m_ownSeat == CheckersSeat::White ? "White"
                                                          : "viewer"));
    // A viewer's board is filled by the state dispatch instead.
    if (m_player)
        ResetBoard();
    if (m_leader) {
        m_link.ServiceOpen();
        m_link.ServiceMemberJoined(1, seating.myId);
        m_view.ShowRulesDialog(m_rules.Options(), /*editable=*/true);
    } else {
        m_link.EnumerateMembers();
        m_link.RequestState();
    }
}

void CCheckersPlay::EndTable()
{
    if (m_leader)
        m_link.ServiceSessionEnd(checkers::kSessionEndTableClosed);
}

void CCheckersPlay::ResetBoard()
{
    m_rules.SetInitialPosition();
    m_started = false;
    m_won = false;
    // Must be cleared before SetTurn below, which gives nobody the turn while the game is over.
    m_over = false;
    m_drawOfferSeat = -1;
    m_view.StopSound();
    m_view.DrawAndResignUsable(false);
    m_view.CloseDialog(checkers::kDrawProposalDialog);
    m_view.BoardReset();
    SetTurn(int32_t(CheckersSide::Black));
}

// Replacing the whole hand also ends a capture sequence. Whether capturing is compulsory is
// decided once here for the turn, so the board and options must be final before the call.
void CCheckersPlay::SetTurn(int32_t seat)
{
    m_currentSeat = seat;
    m_hand = CheckersHand{};
    m_hand.captureOnly = m_rules.CanAnyCapture(CheckersSide(seat));
    m_ownTurn = IsOwnSeat(seat) && !m_over;
    m_view.TurnChanged();
    // Each program tests only its own side for being blocked. CanAnyMove counts captures too, so a
    // side that must capture is not taken for blocked.
    if (!m_ownTurn || m_rules.CanAnyMove(OwnSide())) {
        TraceWhenTakingMove();
        return;
    }
    // Blocked at the start of the own turn: this player loses.
    m_ownTurn = false;
    SendAction(MSG_NO_MOVES, MSG_NO_MOVES_REQUEST, WriteCheckersSeat(seat));
    GameOver(/*fanfare=*/true, OtherSide(OwnSide()));
}

void CCheckersPlay::TraceWhenTakingMove() const
{
    if (m_ownTurn && m_opponentPresent)
        win::trace::Write("checkers member " + std::to_string(m_seating.myId) + ": seat " +
                          std::to_string(int(OwnSide())) + " may move");
}

// Called on the leader after a move that ends the turn. White's program gets its turn from the
// message.
void CCheckersPlay::PassTurn()
{
    // The leader's own 2006 is not handled when it comes back: the turn is his to set at once, so
    // that no action of White can slip in before it returns.
    const int32_t next = NextSeat();
    SendToGroup(MSG_TURN, WriteCheckersSeat(next));
    SetTurn(next);
}

// An empty winner means a draw. Setting m_over keeps a later SetTurn from reopening play, and
// clearing m_started lets the leader edit the rules again.
void CCheckersPlay::GameOver(bool fanfare, std::optional<CheckersSide> winner)
{
    m_ownTurn = false;
    m_started = false;
    m_over = true;
    m_drawOfferSeat = -1;
    m_view.DrawAndResignUsable(false);
    m_view.GameEnded(fanfare);
    // Only the leader reports, so a game yields one result: 1, 0 for Black, 0, 1 for White and 0,
    // 0 for a draw.
    if (!m_leader)
        return;
    if (!winner)
        m_link.ServiceGameResult(0, 0);
    else if (*winner == CheckersSide::Black)
        m_link.ServiceGameResult(1, 0);
    else
        m_link.ServiceGameResult(0, 1);
}

// Derived from the board and not counted along the way: with 9 of the opponent's 12 pieces left it
// gives 3. A viewer has no opponent, hence 0.
int CCheckersPlay::CapturedCount() const
{
    if (!m_player)
        return 0;
    return kCheckersMenPerSide - m_rules.CountPieces(OtherSide(OwnSide()));
}

// The first pick, not the first move, starts the game. From then on the rules are locked and draw
// and resign are usable, and putting the piece back does not undo this.
void CCheckersPlay::NoteFirstPick()
{
    if (m_started)
        return;
    m_started = true;
    if (m_player)
        m_view.DrawAndResignUsable(true);
    if (m_leader)
        m_link.ServiceGameStarted();
}

bool CCheckersPlay::MayPick(CheckersSide side, int row, int column) const
{
    if (m_hand.code != 0 || !IsDarkSquare(row, column))
        return false;
    const int32_t cell = m_rules.Cell(row, column);
    // A cell above 0 rules out both an empty square and a piece already in hand. When a capture is
    // compulsory, only pieces that can capture may be picked.
    return cell > 0 && IsCodeOfSide(side, cell) &&
           (!m_hand.captureOnly || m_rules.CanCaptureFrom(side, row, column));
}

void CCheckersPlay::TakeInHand(const CheckersPick& pick, bool sound)
{
    // The negated code marks the piece as in hand while its square stays occupied: code 3 is
    // stored as -3, and m_hand keeps the 3. The cell changes before the view is told, because the
    // view reads it from the rules.
    m_rules.SetCell(pick.row, pick.column, -pick.code);
    m_hand.code = pick.code;
    m_hand.row = pick.row;
    m_hand.column = pick.column;
    NoteFirstPick();
    m_view.SquareChanged(pick.row, pick.column);
    if (sound)
        m_view.PlaySound(checkers::kSoundLock);
}

// Only the code is cleared, so a compulsory capture still binds the next pick of the same turn.
void CCheckersPlay::PutBack(const CheckersPick& pick, bool sound)
{
    m_rules.SetCell(pick.row, pick.column, pick.code);
    m_hand.code = 0;
    m_view.SquareChanged(pick.row, pick.column);
    if (sound)
        m_view.PlaySound(checkers::kSoundUnlock);
}

// Builds the full record without touching the board. The piece comes from m_hand, and a refused
// target gives nullopt, which leaves the piece in hand.
std::optional<CheckersMove> CCheckersPlay::BuildMove(CheckersSide side, int row, int column) const
{
    CheckersSquare captured;
    const CheckersMoveKind kind = m_rules.CheckMove(side, m_hand.code, m_hand.row, m_hand.column, row, column,
                                                    m_hand.captureOnly, &captured);
    if (kind == kCheckersIllegal)
        return std::nullopt;
    CheckersMove move{int32_t(side),
                      m_hand.row,
                      m_hand.column,
                      row,
                      column,
                      m_hand.code,
                      kCheckersTurnPasses,
                      kind,
                      0,
                      0,
                      0};
    // A plain move cannot continue or take the last piece, so the default end stands.
    if (kind != kCheckersCapture)
        return move;
    move.capturedRow = captured.row;
    move.capturedColumn = captured.column;
    move.capturedPiece = AbsCode(m_rules.Cell(captured.row, captured.column));
    // The follow-up is tested on a copy with the capture already made, because the jumped piece
    // must be gone and the mover must stand on its new square.
    CCheckersRules after = m_rules;
    after.ApplyMove(move);
    // A man crowned by this capture stops there, even if the new king could capture again. A piece
    // that was already a king may go on.
    const bool crowned = !IsKing(m_hand.code) && IsKing(after.Cell(row, column));
    if (after.CountPieces(OtherSide(side)) == 0)
        move.end = kCheckersGameOver; // the twelfth capture
    else if (!crowned && after.CanCaptureFrom(side, row, column))
        move.end = kCheckersSequenceContinues;
    return move;
}

void CCheckersPlay::ApplyMove(const CheckersMove& move, bool received)
{
    m_rules.ApplyMove(move);
    win::trace::Write("checkers member " + std::to_string(m_seating.myId) + ": seat " + std::to_string(move.seat) +
                      " moves " + std::to_string(move.fromRow) + "," + std::to_string(move.fromColumn) + " to " +
                      std::to_string(move.toRow) + "," + std::to_string(move.toColumn));
    // The piece stays in hand on its landing square and may only capture from there. The sequence
    // flag keeps OnSquareClick from putting it down.
    if (move.end == kCheckersSequenceContinues) {
        m_hand.code = move.piece;
        m_hand.row = move.toRow;
        m_hand.column = move.toColumn;
        m_hand.captureOnly = true;
        m_hand.sequence = true;
    } else {
        m_hand.code = 0;
    }
    // The view must get the move before GameOver, since the end of the game is shown after the
    // move's animation.
    m_view.MoveShown(move, received);
    if (move.end == kCheckersGameOver) {
        if (IsOwnSeat(move.seat))
            m_won = true;
        GameOver(/*fanfare=*/true, CheckersSide(move.seat));
    }
}

// With an empty hand a click picks up, on the held piece's square it puts back, and elsewhere it
// tries a move. Each accepted action is sent through SendAction.
void CCheckersPlay::OnSquareClick(int row, int column)
{
    if (!m_ownTurn || !m_opponentPresent || !IsDarkSquare(row, column))
        return;
    const CheckersSide side = OwnSide();
    const int32_t seat = int32_t(side);
    if (m_hand.code == 0) {
        if (!MayPick(side, row, column))
            return;
        // The code is read before TakeInHand negates the cell, so the message carries the positive
        // code.
        const CheckersPick pick{seat, row, column, m_rules.Cell(row, column)};
        TakeInHand(pick, /*sound=*/true);
        win::trace::Write("checkers member " + std::to_string(m_seating.myId) + ": seat " + std::to_string(seat) +
                          " picks " + std::to_string(row) + "," + std::to_string(column));
        return SendAction(MSG_PICK, MSG_PICK_REQUEST, WriteCheckersPick(pick));
    }
    if (row == m_hand.row && column == m_hand.column) {
        if (m_hand.sequence)
            return;
        const CheckersPick pick{seat, row, column, m_hand.code};
        PutBack(pick, /*sound=*/true);
        return SendAction(MSG_PUT_DOWN, MSG_PUT_DOWN_REQUEST, WriteCheckersPick(pick));
    }
    if (!IsPieceCode(m_hand.code)) {
        m_view.ShowNotice(checkers::kInvalidPieceText);
        return;
    }
    const std::optional<CheckersMove> move = BuildMove(side, row, column);
    if (!move)
        return;
    // The turn is closed before the move goes out and reopened below only for a further capture.
    // Otherwise White stays locked until a turn is set, while the leader passes it on himself.
    // After a game-ending move neither branch runs.
    m_ownTurn = false;
    SendAction(MSG_MOVE, MSG_MOVE_REQUEST, WriteCheckersMove(*move));
    ApplyMove(*move, /*received=*/false);
    if (move->end == kCheckersSequenceContinues) {
        m_ownTurn = true;
        TraceWhenTakingMove();
    } else if (move->end == kCheckersTurnPasses && m_leader)
        PassTurn();
}

void CCheckersPlay::RequestNewGame()
{
    if (m_leader)
        SendToGroup(gamemsg::MSG_NEW_GAME_DISPATCH, {});
    else
        m_view.ShowDialog(checkers::kNewGameDialog);
}

void CCheckersPlay::OnNewGameDispatch()
{
    ResetBoard();
}

// The offer goes to the whole group from either player, without passing through the leader.
// Recording the own seat means AnswerDraw refuses an answer to one's own offer.
void CCheckersPlay::OfferDraw()
{
    if (!m_player || !m_started)
        return;
    m_drawOfferSeat = int32_t(OwnSide());
    SendToGroup(MSG_DRAW_OFFER, WriteCheckersSeat(int32_t(OwnSide())));
}

void CCheckersPlay::AnswerDraw(bool accepted)
{
    const int32_t other = int32_t(OtherSide(OwnSide()));
    if (!m_player || m_drawOfferSeat != other)
        return;
    // Clearing the offer first makes a second answer do nothing. A refusal leaves the game
    // running.
    m_drawOfferSeat = -1;
    SendAction(MSG_DRAW_ANSWER, MSG_DRAW_ANSWER_REQUEST,
               WriteCheckersDrawAnswer({int32_t(OwnSide()), accepted}));
    if (accepted)
        GameOver(/*fanfare=*/false, std::nullopt);
}

void CCheckersPlay::Resign()
{
    if (!m_player || !m_started)
        return;
    SendToGroup(MSG_RESIGN, WriteCheckersSeat(int32_t(OwnSide())));
    m_view.CloseDialog(checkers::kDrawProposalDialog);
    m_view.PlaySound(checkers::kSoundResign);
    GameOver(/*fanfare=*/true, OtherSide(OwnSide()));
}

void CCheckersPlay::OpenRulesDialog()
{
    m_view.ShowRulesDialog(m_rules.Options(), m_leader && !m_started);
}

void CCheckersPlay::ConfirmRules(const CheckersOptions& options)
{
    // Checked again here because the first pick may have come while the dialog was open.
    if (!m_leader || m_started)
        return;
    m_rules.SetOptions(options);
    SendToGroup(MSG_RULES, WriteCheckersRules(options));
}
