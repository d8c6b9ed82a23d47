#pragma once
// One member's five-dice game at a table: the rules and turns every member runs, and the
// leader's authority (admission, turn order, rounds, the end of a game, new games, departures,
// the relay of rolls, holds and scores). The plug-in's game object forwards the framework's calls
// here and shows what the site is told; the table draws nothing and knows no window.
//
// The leader relays only what the member holding the seat asks while that seat is the current
// player, and re-checks holds and scores against what it relayed; anything else is dropped and
// traced. The dice themselves are each player's own, as the protocol has them.
//
//     CDiceTable table(site);
//     table.Open({.myId = 7, .leaderId = 7, .groupId = 40, .hostSeat = 1});
//     table.Roll();                           // 2000 to the leader
//     table.OnGameMessage(payload, type, id); // what the group routes to the game

#include "games/dice/model/DiceCodes.h"
#include "games/dice/model/DiceIdleReminder.h"
#include "games/dice/model/DiceSavedGame.h"
#include "games/dice/model/DiceScoreCard.h"
#include "games/dice/model/IDiceTableSite.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Who the local member is, as the host's StartGame tells it.
struct DiceTableMember
{
    int32_t myId = 0;
    int32_t leaderId = 0;
    int32_t groupId = 0;
    int32_t hostSeat = 0; // 1 to 8
};

class CDiceTable
{
public:
    static constexpr int kHostSeats = 8;

    explicit CDiceTable(IDiceTableSite& site);

    // ---- the table's life ----
    // The table opens: a fresh card and seats; the leader takes the first turn, a member asks
    // for the members and the state.
    void Open(const DiceTableMember& member);
    // The table closes: the leader ends the service session.
    void Close();

    // ---- the local player's input ----
    void Roll();
    void ToggleHold(int die);
    // Commits the own column's row; false when the choice is not open now.
    bool ChooseCell(int row);
    // The value the row would score now (the Help Score preview); nothing when not choosable.
    std::optional<int32_t> PreviewCell(int row) const;
    bool CanRoll() const { return m_ownTurn && m_rollCount < kDiceMaxRolls; }
    bool CanChoose(int row) const;
    // The menu's new game: the leader starts one, anyone else is told that only he may.
    void RequestNewGame();
    // One step of the animation timer: the reminder stage that plays, if any.
    std::optional<int> OnTick(bool spriteIdle, uint32_t random);

    // ---- what the group routes to the game ----
    void OnGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t senderId);
    void NewGameRequest(int32_t senderId);
    void NewGameReject();
    void NewGameDispatch(std::span<const uint8_t> payload);
    void StateRequest(int32_t senderId, const std::string& senderName, int versionFlag);
    void StateDispatch(std::span<const uint8_t> payload);
    void MemberJoined(int32_t memberId, int32_t hostSeat);
    void OnMemberEnumerated(int32_t hostSeat, int32_t memberId);
    void MemberLeft(int32_t memberId);

    // ---- the leader's saved game ----
    DiceSavedGame Snapshot() const;
    // While the question is open, state requests wait for the answer.
    void BeginSavedGameQuestion() { m_questionOpen = true; }
    // The answer: a game to continue (Yes), or nothing (No).
    void EndSavedGameQuestion(const DiceSavedGame* restore);

    // ---- what the board reads ----
    bool IsLeader() const { return m_member.myId == m_member.leaderId; }
    bool IsPlayer() const { return m_player; }
    bool IsOwnTurn() const { return m_ownTurn; }
    int RollCount() const { return m_rollCount; }
    int32_t OwnSeat() const { return m_ownSeat; }
    int32_t CurrentPlayer() const { return m_currentPlayer; }
    int32_t GameNumber() const { return m_gameNumber; }
    int32_t RoundsCompleted() const { return m_roundsCompleted; }
    bool UpperBonusAwarded() const { return m_upperBonus; }
    bool FollowsOlderLeader() const { return m_olderLeader; }
    const DiceValues& Dice() const { return m_dice; }
    const DiceScoreCard& Card() const { return m_card; }
    int32_t SeatState(int seat) const { return m_seatStates[seat]; }
    int32_t SeatMember(int seat) const { return m_seatMembers[seat]; }
    // Leader: whether a member asking for the state at this player seat joins the running game.
    bool IsInStep(int seat) const;
    // Leader: the seat that plays after the current player.
    int32_t NextPlayer() const;

private:
    struct AvatarSeat
    {
        bool occupied = false;
        int32_t id = -1;
    };
    struct HeldRequest
    {
        int32_t senderId;
        std::string senderName;
        int versionFlag;
    };

    void InitSeats();
    void ResetGame();
    void SetTurn(int32_t seat);
    void ShowAllColumns();
    void SaveIfLeader();
    void SendToLeader(uint32_t type, const std::vector<uint8_t>& payload);
    void SendToGroup(uint32_t type, const std::vector<uint8_t>& payload);

    // Members (CDiceTableMessages.cpp).
    void OnRoll(std::span<const uint8_t> payload);
    void OnScore(std::span<const uint8_t> payload);
    void OnHold(std::span<const uint8_t> payload);
    void OnGameOver(std::span<const uint8_t> payload);
    void OnSeatWaiting(std::span<const uint8_t> payload);
    void OnSeatLeft(std::span<const uint8_t> payload);

    // The leader (CDiceTableLeader.cpp).
    bool FromCurrentPlayer(uint32_t type, int32_t senderId, int32_t seat) const;
    void OnRollRequest(std::span<const uint8_t> payload, int32_t senderId);
    void OnScoreRequest(std::span<const uint8_t> payload, int32_t senderId);
    void OnHoldRequest(std::span<const uint8_t> payload, int32_t senderId);
    bool IsScoreAsRelayed(int32_t seat, const DiceColumn& column) const;
    void OnPlayerScore(int32_t seat, const DiceColumn& column);
    void EndOfGame();
    void AnswerStateRequest(const HeldRequest& request);
    void AnswerHeldRequests();
    void Admit(int32_t memberId, int32_t seat);
    void NoteAvatar(int32_t hostSeat, int32_t memberId);

    IDiceTableSite& m_site;
    DiceTableMember m_member;
    bool m_open = false;
    bool m_player = false;
    bool m_ownTurn = false;
    int m_rollCount = 0;
    int32_t m_gameNumber = 1;
    int32_t m_ownSeat = kDiceNoSeat;
    int32_t m_currentPlayer = kDiceNoSeat;
    int32_t m_roundsCompleted = 0;
    bool m_serviceStarted = false;
    bool m_upperBonus = false;
    bool m_olderLeader = false;
    DiceValues m_dice{};
    std::array<int32_t, kDicePlayerSeats> m_seatStates{};
    std::array<int32_t, kDicePlayerSeats> m_seatMembers{};
    std::array<AvatarSeat, kHostSeats> m_avatars{};
    DiceScoreCard m_card;
    DiceIdleReminder m_reminder;

    // Leader: the dice it last relayed for each seat in the seat's current turn.
    std::array<DiceValues, kDicePlayerSeats> m_relayedDice{};
    // Leader: state requests waiting for the member's seat or for the saved-game answer.
    std::vector<HeldRequest> m_heldRequests;
    bool m_questionOpen = false;
};
