// CChessGame: the local member's play. Clicks lift, put back and move the own pieces; the leader
// sends each action to the table, the seat-2 player to the leader, who relays it. Promotion,
// draw offers and answers, resignation, new games and the running game for late members.

#include "games/chess/board/CChessGame.h"
#include "games/chess/board/CChessClockDlg.h"
#include "games/chess/board/CChessPromotionDlg.h"
#include "games/chess/model/ChessMessages.h"
#include "games/chess/model/ChessSounds.h"

#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

using namespace chessmsg;

// The group's id as receiver addresses the whole table, where SendToLeader names a single member.
// Both use Group() untested, so callers must have one.
void CChessGame::SendToTable(uint32_t type, std::span<const int32_t> entries)
{
    const std::vector<uint8_t> bytes = ChessRecordBytes(entries);
    Group()->SendGameMessage(bytes.data(), uint32_t(bytes.size()), type,
                             Group()->GetMembership().GetGroupId());
}

void CChessGame::SendToLeader(uint32_t type, std::span<const int32_t> entries)
{
    const std::vector<uint8_t> bytes = ChessRecordBytes(entries);
    Group()->SendGameMessage(bytes.data(), uint32_t(bytes.size()), type,
                             Group()->GetMembership().GetLeaderId());
}

// The same entries go out either way; only the type and the receiver differ. The leader's action
// is final, while seat 2's is a request that OnSeatTwoRequest checks first.
void CChessGame::SendAction(uint32_t leaderType, uint32_t requestType, std::span<const int32_t> entries)
{
    if (m_leader)
        SendToTable(leaderType, entries);
    else
        SendToLeader(requestType, entries);
}

// Gives the index into m_seats, or -1. Unlike SeatedPlayerNumber it gives the leader no special
// place, and it skips unoccupied seats so that an id left in one cannot match.
int CChessGame::FindSeat(int32_t memberId) const
{
    for (int seat = 0; seat < int(m_seats.size()); ++seat)
        if (m_seats[seat].occupied && m_seats[seat].memberId == memberId)
            return seat;
    return -1;
}

void CChessGame::OpenDialog(int id)
{
    if (Board())
        m_dialogs.Open(new CGameMessageDlg(win::UINT(id), Board()), *this);
}

// Call this after the move or promotion has been sent, so that the table has the new position
// before the turn changes.
void CChessGame::PassTurn()
{
    const std::array<int32_t, kPlayerEntries> turn{NextTurn()};
    SendToTable(MSG_TURN_DISPATCH, turn);
}

// Completes a promoting move for either side: the turn was held back when the move itself was sent
// and is passed only now.
void CChessGame::DispatchPromotion(std::span<const int32_t> record)
{
    SendToTable(MSG_PROMOTION_DISPATCH, record);
    PassTurn();
}

// A click means one of three things: with nothing lifted it lifts an own piece, on the lifted
// piece's square it puts the piece back, and anywhere else it tries a move.
void CChessGame::OnLButtonDown(int x, int y)
{
    // While a promotion is undecided the move is not finished, so clicks are ignored even if the
    // dialog is no longer open.
    if (!m_input || !m_opponent || m_dialogs.IsOpen(kPromotionDialog) || m_ownPromotion != kChessNoSquare)
        return;
    const std::optional<ChessScreenSquare> point = ChessPointToSquare(x, y, m_whiteSide);
    if (!point)
        return;
    const ChessSquare square{point->row, point->column};
    const ChessSquare lifted = m_model.LiftedSquare();
    if (lifted == kChessNoSquare) {
        if (m_model.IsOwnSide(m_model.Square(square.row, square.column)))
            LiftOwnPiece(square.row, square.column);
        return;
    }
    if (square == lifted) {
        // The lifted code is read into the record before PutBackPiece changes the model.
        const std::array<int32_t, kSelectionEntries> record{m_player, square.row, square.column,
                                                            m_model.LiftedCode()};
        SendAction(MSG_DESELECT_DISPATCH, MSG_DESELECT_REQUEST, record);
        m_model.PutBackPiece(square.row, square.column, m_model.LiftedCode());
        return;
    }
    MoveLiftedPiece(square.row, square.column);
}

void CChessGame::LiftOwnPiece(int row, int column)
{
    const int32_t code = m_model.Square(row, column);
    // Records carry the plain positive code; the sign that marks a lifted piece exists only in the
    // models.
    const std::array<int32_t, kSelectionEntries> record{m_player, row, column, AbsCode(code)};
    if (m_leader) {
        // The leader's first lift of a game starts it, and ServiceGameStarted is called only on
        // that occasion. The flag stays set until SetInitialPosition or other code clears it.
        if (!m_inProgress) {
            MarkGameStarted();
            ServiceGameStarted();
        }
        m_inProgress = true;
        SendToTable(MSG_SELECT_DISPATCH, record);
        // The clock starts with a lift, not with the first finished move. A setting of 0 minutes
        // means play without a clock.
        if (!m_clock.running && m_clock.minutes != 0)
            StartClock();
    } else {
        // Seat 2 does not wait for the leader's answer: the piece is lifted locally below, and the
        // relayed dispatch is then skipped as its own.
        SendToLeader(MSG_SELECT_REQUEST, record);
    }
    m_model.LiftPiece(row, column, code);
    Trace("player " + std::to_string(m_player) + " lifts " + ChessSquareName(row, column));
}

// Onlookers get only the flag; the two buttons are enabled for players. SetInitialPosition
// disables them again.
void CChessGame::MarkGameStarted()
{
    m_inProgress = true;
    if (m_playerFlag && Board()) {
        Board()->EnableButton(kDrawCommand);
        Board()->EnableButton(kResignCommand);
    }
}

void CChessGame::MoveLiftedPiece(int row, int column)
{
    const ChessSquare from = m_model.LiftedSquare();
    const int32_t piece = m_model.LiftedCode();
    const ChessSide side = m_model.LocalSide();
    // An illegal target changes nothing and leaves the piece lifted, so the player can try another
    // square or click the same one to put it back.
    if (!m_model.CanMove(side, piece, from.row, from.column, row, column, false) ||
        m_model.LeavesKingInCheck(side, from.row, from.column, row, column))
        return;
    // The captured code has to be read here, before ApplyMove overwrites the target square.
    const ChessMove move{from.row, from.column, row, column, piece, AbsCode(m_model.Square(row, column))};
    const bool promotion = IsChessPromotionMove(piece, row);
    // The promotion is noted before the move is applied and sent. From here OnLButtonDown refuses
    // clicks until ChoosePromotion clears m_ownPromotion.
    if (promotion) {
        m_model.SetPromotionPending(row, column);
        m_ownPromotion = ChessSquare{row, column};
    }
    // The move is applied twice: first without display to learn whether it gives check, which the
    // record needs, and again with display once the record has been sent.
    const int givesCheck = m_model.ApplyMove(move, /*display=*/false, /*inputFlag=*/true);
    std::array<int32_t, kMoveDispatchEntries> record{m_player,      move.fromRow,  move.fromColumn,
                                                     move.toRow,    move.toColumn, move.piece,
                                                     move.captured, givesCheck};
    if (m_leader) {
        // The leader is player 0 and counts its own move before copying the clock. Seat 2's moves
        // are counted in RelaySeatTwoMove, so the leader's clock is the one the table follows.
        CountMove(0);
        record[8] = m_clock.seconds[0];
        record[9] = m_clock.seconds[1];
        record[10] = m_clock.moves[0];
        record[11] = m_clock.moves[1];
        SendToTable(MSG_MOVE_DISPATCH, record);
        if (!promotion) {
            PassTurn();
        }
    } else {
        // A request is shorter than a dispatch: it carries a promotion flag but no clock values,
        // which the leader adds itself.
        record[kMovePromotionFlag] = promotion ? 1 : 0;
        SendToLeader(MSG_MOVE_REQUEST, std::span<const int32_t>(record.data(), kMoveRequestEntries));
    }
    m_model.ApplyMove(move, /*display=*/true, /*inputFlag=*/true);
    // Further clicks are ignored from here, without waiting for the turn message.
    m_input = false;
}

// Uses the same two tests as MoveLiftedPiece, so the cursor shows exactly the squares where a
// click would move the lifted piece.
void CChessGame::OnMouseMove(int x, int y)
{
    if (!m_input || !Board())
        return;
    const ChessSquare lifted = m_model.LiftedSquare();
    const std::optional<ChessScreenSquare> square = ChessPointToSquare(x, y, m_whiteSide);
    bool legal = false;
    if (lifted != kChessNoSquare && square) {
        const ChessSide side = m_model.LocalSide();
        legal = m_model.CanMove(side, m_model.LiftedCode(), lifted.row, lifted.column, square->row,
                                square->column, false) &&
                !m_model.LeavesKingInCheck(side, lifted.row, lifted.column, square->row, square->column);
    }
    // The cursor is set only when the answer changes, not on every mouse message. Index 0 is the
    // arrow and 1 the module cursor, as loaded in SetUpBoard.
    if (legal != m_hover) {
        m_hover = legal;
        Board()->SetCursorByIndex(legal ? 1 : 0);
    }
}

void CChessGame::OpenPromotionDialog()
{
    if (Board())
        m_dialogs.Open(new CChessPromotionDlg(Board()), *this);
}

void CChessGame::ChoosePromotion(int choice)
{
    // A result outside 1 to 4 leaves the promotion pending, and with it the block on clicks.
    if (m_ownPromotion == kChessNoSquare || choice < 1 || choice > 4)
        return;
    // Clearing the square while reading it makes a second result for the same promotion do
    // nothing.
    const ChessSquare square = std::exchange(m_ownPromotion, kChessNoSquare);
    const int32_t code = PromotionCode(ChessPromotionChoice(choice), m_model.LocalSide());
    // The piece is set first because GivesCheck below must judge the position with it on the
    // board.
    m_model.SetSquare(square.row, square.column, code, true);
    const std::array<int32_t, kPromotionEntries> record{m_player, square.row, square.column, code,
                                                        m_model.GivesCheck(m_model.LocalSide())};
    if (m_leader) {
        DispatchPromotion(record);
    } else {
        SendToLeader(MSG_PROMOTION_REQUEST, record);
    }
}

void CChessGame::OfferDraw()
{
    if (!m_playerFlag || !m_inProgress)
        return;
    const std::array<int32_t, kPlayerEntries> record{m_player};
    // Draw offers and resignations go straight to the table from either player; they are not
    // relayed by the leader.
    SendToTable(MSG_DRAW_OFFER, record);
}

void CChessGame::AnswerDraw(bool accepted)
{
    if (!m_playerFlag || !Group())
        return;
    const std::array<int32_t, kDrawAnswerEntries> record{m_player, accepted ? 1 : 0};
    SendAction(MSG_DRAW_ANSWER_DISPATCH, MSG_DRAW_ANSWER_REQUEST, record);
    // The game is ended here for the one who accepts, because OnGameMessage skips a player's own
    // answer. The others end it in OnDrawAnswer.
    if (accepted) {
        GameOver(1, true);
        PlaySound(kChessSoundDraw);
    }
}

void CChessGame::Resign()
{
    if (!m_playerFlag || !m_inProgress)
        return;
    const std::array<int32_t, kPlayerEntries> record{m_player};
    SendToTable(MSG_RESIGN, record);
    m_dialogs.Close(kDrawProposalDialog);
    PlaySound(kChessSoundResign);
    // The winner is the other player: 1 when the leader resigns, 0 when seat 2 does. OnResign
    // reaches the same number on the other members' side.
    GameOver(m_leader ? 1 : 0, false);
}

void CChessGame::OnDialogResult(int id, int result)
{
    switch (id) {
    case kDrawProposalDialog:
        // Any result other than 1 counts as a refusal, and it is sent to the other player like an
        // acceptance.
        AnswerDraw(result == 1);
        break;
    case kPromotionDialog:
        ChoosePromotion(result);
        break;
    case kClockDialog:
        // A read-only dialog's OK changes nothing; the leader's re-sends the setting.
        if (result == 1 && m_leader)
            if (auto* dialog = static_cast<CChessClockDlg*>(m_dialogs.Find(kClockDialog)))
                ChooseClock(dialog->ChosenCode());
        break;
    default:
        break;
    }
}

void CChessGame::OnDialogClosed(int)
{
    // The slots forget a closed dialog themselves.
}

// ---- new games ----

void CChessGame::OnNewGame()
{
    // The leader's wish is handled as a request from itself; any other member only gets the dialog
    // that NewGameReject opens.
    if (!Group())
        return;
    if (m_leader)
        NewGameRequest(Group()->GetMembership().GetMyId());
    else
        NewGameReject();
}

void CChessGame::NewGameRequest(int32_t senderId)
{
    // Only the leader itself or a seated player may restart the table's game.
    const CGroupMembership& me = Group()->GetMembership();
    if (senderId != me.GetMyId() && SeatedPlayerNumber(senderId) < 0) {
        win::trace::Write("CChessGame: new game request from " + std::to_string(senderId) + " dropped");
        return;
    }
    // The message has no payload. The board is not reset here but in NewGameDispatch, which every
    // receiver runs.
    Group()->SendGameMessage(nullptr, 0, gamemsg::MSG_NEW_GAME_DISPATCH, me.GetGroupId());
}

void CChessGame::NewGameReject()
{
    OpenDialog(kRestartDialog);
}

void CChessGame::NewGameDispatch(const uint8_t*, uint32_t)
{
    // Flashes and animations belong to the old position, so they are ended before the squares are
    // set anew.
    StopFlashing();
    FinishAnimations();
    SetInitialPosition();
    if (!m_leader)
        SetTurn(0);
}

// Resets the model, clock, buttons and dialogs together. The clock setting itself is kept: with 5
// minutes chosen, both sides start again at 300 seconds and 0 moves.
void CChessGame::SetInitialPosition()
{
    m_model.SetInitialPosition();
    m_inProgress = false;
    m_ownPromotion = kChessNoSquare;
    m_opponentPromotion = kChessNoSquare;
    m_clock.running = false;
    m_clock.moves[0] = m_clock.moves[1] = 0;
    m_clock.seconds[0] = m_clock.seconds[1] = m_clock.minutes * 60;
    ShowFullClock();
    if (Board()) {
        Board()->DisableButton(kDrawCommand);
        Board()->DisableButton(kResignCommand);
    }
    // These dialogs ask or tell about the game just discarded; a late answer to one would act on
    // the new game.
    for (int id : {kDrawProposalDialog, kOpponentResignedDialog, kWhiteResignedDialog, kBlackResignedDialog,
                   kPromotionDialog})
        m_dialogs.Close(id);
    SetTurn(0);
}

// ---- the running game for late members ----

void CChessGame::StateRequest(const StateRequestInfo& info)
{
    const int32_t sender = info.senderId;
    const int seat = FindSeat(sender);
    // Index 1 is the opponent's seat, so this request is what makes the opponent present. A member
    // without a seat is remembered, in case TakeWaitingOpponent seats it later.
    if (seat == 1) {
        m_opponentId = sender;
        m_opponent = true;
        TraceWhenTakingMove();
    } else if (seat < 0) {
        m_unseatedRequests.push_back(sender);
    }
    std::array<int32_t, kStateEntries> state{};
    state[kStateTurn] = m_turn;
    // Squares are stored row by row: with eight columns, square 10 is row 1, column 2.
    // StateDispatch uses the same division to read them back.
    for (int square = 0; square < kChessSquares; ++square)
        state[kStateBoard + square] = m_model.Square(square / kChessColumns, square % kChessColumns);
    state[kStateClockState] = m_clock.seconds[0];
    state[kStateClockState + 1] = m_clock.seconds[1];
    state[kStateClockState + 2] = m_clock.moves[0];
    state[kStateClockState + 3] = m_clock.moves[1];
    state[kStateClockRunning] = m_clock.running ? 1 : 0;
    state[kStateMinutes] = m_clock.minutes;
    state[kStateMovesPerPeriod] = m_clock.movesPerPeriod;
    const std::vector<uint8_t> bytes = ChessRecordBytes(state);
    Group()->SendGameMessage(bytes.data(), uint32_t(bytes.size()), kChessStateType, sender);
}

// Handles a member whose state request came before it was seated. Here seats count from 1, so seat
// 2 is the one FindSeat reports as index 1.
void CChessGame::TakeWaitingOpponent(int32_t memberId, int32_t seat)
{
    if (!m_leader || seat != 2)
        return;
    auto it = std::find(m_unseatedRequests.begin(), m_unseatedRequests.end(), memberId);
    if (it == m_unseatedRequests.end())
        return;
    m_unseatedRequests.erase(it);
    m_opponentId = memberId;
    m_opponent = true;
    TraceWhenTakingMove();
}

void CChessGame::StateDispatch(const uint8_t* payload, uint32_t length)
{
    const std::optional<std::vector<int32_t>> state =
        ReadChessRecord(kChessStateType, std::span<const uint8_t>(payload, length));
    if (!state) {
        win::trace::Write("CChessGame: state record dropped");
        return;
    }
    const std::vector<int32_t>& e = *state;
    m_clock.minutes = e[kStateMinutes];
    m_clock.movesPerPeriod = e[kStateMovesPerPeriod];
    // An onlooker takes over the board, clock and turn of the running game. A player takes only
    // the clock setting and shows full time with 0 moves.
    if (!m_playerFlag) {
        for (int square = 0; square < kChessSquares; ++square)
            m_model.SetSquare(square / kChessColumns, square % kChessColumns, e[kStateBoard + square], true);
        TakeClockState(std::span<const int32_t>(e).subspan(kStateClockState, 4));
        m_clock.running = e[kStateClockRunning] != 0;
        SetTurn(e[kStateTurn]);
        ShowClock(m_clock.minutes * 60, m_clock.moves[0], m_clock.minutes * 60, m_clock.moves[1]);
    } else {
        ShowClock(m_clock.minutes * 60, 0, m_clock.minutes * 60, 0);
    }
    // The read-only clock dialog appears only when the minutes and moves match a preset, that is,
    // when PresetCode is not 0.
    if (PresetCode(m_clock.minutes, m_clock.movesPerPeriod) != 0)
        OpenClockDialog(/*editable=*/false);
}

void CChessGame::MemberLeft(int32_t leaderId, int32_t memberId)
{
    for (Seat& seat : m_seats)
        if (seat.occupied && seat.memberId == memberId)
            seat = Seat{};
    std::erase(m_unseatedRequests, memberId);
    // Only the leader reacts further, and only when the departed member was its opponent; an
    // onlooker leaving does not disturb the game.
    if (m_leader && Group() && memberId != Group()->GetMembership().GetMyId() && memberId == m_opponentId &&
        m_opponentId != 0) {
        // The session is reported as ended before RestartGame, while InGame can still tell that a
        // game was running.
        if (InGame())
            ServiceSessionEnd(2);
        // With no opponent, OnLButtonDown ignores clicks and OnSeatTwoRequest refuses lifts and
        // moves until a new one arrives.
        m_opponent = false;
        m_opponentId = 0;
        RestartGame();
    }
    CGame::MemberLeft(leaderId, memberId);
}
