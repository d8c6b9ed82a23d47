#pragma once
// The checkers control's play, without the board window: the seats, the turns, picking up,
// putting down and moving from clicks on squares, the messages in which White's actions go
// through the leader, the state for late members, draw, resignation, new games and the members
// who come and go. The leader (host seat 1) plays Black and checks every action of White with the
// rules from White's side before relaying it; a member takes game messages only from the member
// entitled to send them.
//
//     CCheckersPlay play(link, view);
//     play.StartTable({myId, leaderId, groupId, hostSeat});
//     play.OnSquareClick(row, column);       // the board's mapping of a left click
//     play.OnGameMessage(type, payload, senderId);

#include "games/checkers/game/ICheckersPlayLink.h"
#include "games/checkers/game/ICheckersPlayView.h"
#include "games/checkers/model/CCheckersRules.h"
#include "games/checkers/model/CheckersMessages.h"
#include "games/checkers/model/CheckersMove.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

// Who the local member is at the table.
struct CheckersSeating
{
    int32_t myId = 0;
    int32_t leaderId = 0;
    int32_t groupId = 0;
    int32_t hostSeat = 0; // 1 to 8
};

// The own seat: Black (the leader), White, or a viewer.
enum class CheckersSeat : int32_t
{
    Black = 0,
    White = 1,
    Viewer = 2,
};

// The piece in hand of the player whose turn it is, and what he may still do this turn. Every
// member follows it; the leader checks White's actions against it.
struct CheckersHand
{
    int32_t code = 0; // 0 none, else the piece (positive)
    int row = -1;
    int column = -1;
    bool captureOnly = false;
    bool sequence = false;
};

class CCheckersPlay
{
public:
    CCheckersPlay(ICheckersPlayLink& link, ICheckersPlayView& view);

    // ---- the table ----
    void StartTable(const CheckersSeating& seating);
    void EndTable();
    void OnMemberJoined(int32_t memberId, int32_t hostSeat);
    void OnMemberEnumerated(int32_t hostSeat, int32_t memberId);
    void OnMemberLeft(int32_t memberId);
    // The framework's 1009 at the leader and 1010 at the others (its leader checks done).
    void OnStateRequest(int32_t senderId);
    void OnStateDispatch(std::span<const uint8_t> payload);
    void OnNewGameDispatch();

    // ---- the local member ----
    // A left click mapped to a board square (row, column in board terms).
    void OnSquareClick(int row, int column);
    void RequestNewGame();
    void OfferDraw();
    void Resign();
    // Dialog 203 closed: Accept or Decline.
    void AnswerDraw(bool accepted);
    // The rules dialog as the menu opens it: editable only for the leader before the first pick.
    void OpenRulesDialog();
    // Dialog 204 confirmed (the leader's editable form): the options go to the table.
    void ConfirmRules(const CheckersOptions& options);

    // ---- game messages (after the group's header checks) ----
    void OnGameMessage(uint32_t type, std::span<const uint8_t> payload, int32_t senderId);

    // ---- what the board reads ----
    const CCheckersRules& Rules() const { return m_rules; }
    CheckersSeat OwnSeat() const { return m_ownSeat; }
    bool IsLeader() const { return m_leader; }
    bool IsPlayer() const { return m_player; }
    // The board is drawn and read from White's side.
    bool IsWhiteView() const { return m_ownSeat == CheckersSeat::White; }
    int32_t CurrentSeat() const { return m_currentSeat; }
    bool IsOwnTurn() const { return m_ownTurn; }
    bool IsOpponentPresent() const { return m_opponentPresent; }
    bool IsStarted() const { return m_started; }
    bool HasWon() const { return m_won; }
    bool AcceptsMessages() const { return m_messagesAccepted; }
    bool IsOver() const { return m_over; }
    const CheckersHand& Hand() const { return m_hand; }
    int CapturedCount() const;

private:
    CheckersSide OwnSide() const { return CheckersSide(m_ownSeat == CheckersSeat::White ? 1 : 0); }
    bool IsOwnSeat(int32_t seat) const { return m_player && seat == int32_t(m_ownSeat); }
    int32_t LeaderId() const { return m_seating.leaderId; }
    void SendToGroup(uint32_t type, std::span<const uint8_t> payload);
    void SendToLeader(uint32_t type, std::span<const uint8_t> payload);
    // A player's action: the leader's goes to the group, White's to the leader to be relayed.
    void SendAction(uint32_t leaderType, uint32_t whiteType, std::span<const uint8_t> payload);

    // Turns and the game (CCheckersPlayTurns.cpp).
    void ResetBoard();
    void SetTurn(int32_t seat);
    int32_t NextSeat() const { return (m_currentSeat + 1) % 2; }
    // The leader hands the turn to the next seat (2006).
    void PassTurn();
    void GameOver(bool fanfare, std::optional<CheckersSide> winner);
    // The piece on (row, column) taken in hand, or the one in hand put back; the board and the hand
    // change, the sound plays when `sound`.
    void TakeInHand(const CheckersPick& pick, bool sound);
    void PutBack(const CheckersPick& pick, bool sound);
    // The move of the piece in hand to (row, column) as the mover builds it, or nothing when the
    // rules refuse it.
    std::optional<CheckersMove> BuildMove(CheckersSide side, int row, int column) const;
    bool MayPick(CheckersSide side, int row, int column) const;
    // Applies a move to the board and the hand; the game's end when it brings one.
    void ApplyMove(const CheckersMove& move, bool received);
    void NoteFirstPick();
    // Traces that the player's clicks make a move from now on (a test that clicks on a display
    // waits for it; the board also waits for the last move's show to end).
    void TraceWhenTakingMove() const;

    // Received messages (CCheckersPlayMessages.cpp).
    bool IsEntitled(uint32_t type, std::span<const uint8_t> payload, int32_t senderId) const;
    void OnWhiteRequest(uint32_t type, std::span<const uint8_t> payload);
    void OnLeaderMessage(uint32_t type, std::span<const uint8_t> payload);
    void OnPlayerMessage(uint32_t type, int32_t seat);
    void OnNoMoves(int32_t seat);
    void OnDrawAnswer(const CheckersDrawAnswer& answer);
    void Drop(uint32_t type, int32_t senderId, const char* why) const;
    static bool SameMove(const CheckersMove& a, const CheckersMove& b);

    // Members (CCheckersPlayTable.cpp).
    void NoteMemberSeat(int32_t memberId, int32_t hostSeat);

    ICheckersPlayLink& m_link;
    ICheckersPlayView& m_view;
    CheckersSeating m_seating;
    CCheckersRules m_rules;
    CheckersSeat m_ownSeat = CheckersSeat::Viewer;
    bool m_leader = false;
    bool m_player = false;
    int32_t m_currentSeat = 0;
    bool m_opponentPresent = false;
    bool m_ownTurn = false;
    bool m_started = false;
    bool m_won = false;
    bool m_messagesAccepted = false;
    CheckersHand m_hand;
    // The game ended; nothing is played until a new game.
    bool m_over = false;
    // The seat whose draw offer is open (-1 none): only an offer makes an answer count.
    int32_t m_drawOfferSeat = -1;
    // The member at host seat 2, as joins, enumerations or his own seat told it (0 unknown).
    int32_t m_whiteId = 0;
    // Host seats of the members as joins and enumerations told them.
    std::map<int32_t, int32_t> m_memberSeats;
    // State requests from members whose seat the leader did not know yet.
    std::vector<int32_t> m_unseatedRequests;
};
