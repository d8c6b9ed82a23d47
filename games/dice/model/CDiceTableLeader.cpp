// The leader's side: relaying the current player's requests after checking them, the turn order
// and rounds, the end of a game, new games, admission of members and departures.
#include "games/dice/model/CDiceTable.h"

#include "games/dice/model/DiceRecords.h"
#include "games/dice/model/DiceScoring.h"
#include "games/dice/model/DiceTableState.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"

#include <algorithm>

namespace {

// Begins with a space because it is appended to the sender's name.
constexpr char kOlderVersionText[] =
    " has an older version of Vezuvarori which is not compatible with this version";

void DropRequest(uint32_t type, const char* why)
{
    win::trace::Write("pexm: request " + std::to_string(type) + " dropped: " + why);
}

} // namespace

bool CDiceTable::FromCurrentPlayer(uint32_t type, int32_t senderId, int32_t seat) const
{
    if (!IsLeader()) {
        DropRequest(type, "not the leader");
        return false;
    }
    // In m_seatMembers 0 marks a seat without a member, so a sender id of 0 would match a seat
    // whose player has left; hence the separate test.
    if (seat != m_currentPlayer || m_seatStates[seat] != kDiceSeatPlaying ||
        m_seatMembers[seat] != senderId || senderId == 0) {
        DropRequest(type, "not from the current player");
        return false;
    }
    return true;
}

void CDiceTable::OnRollRequest(std::span<const uint8_t> payload, int32_t senderId)
{
    const auto roll = ReadRoll(payload);
    if (!roll)
        return DropRequest(MSG_ROLL_REQUEST, "short or out of range");
    if (!FromCurrentPlayer(MSG_ROLL_REQUEST, senderId, roll->seat))
        return;
    // Kept as the reference for later hold and score requests of this turn. The board's m_dice is
    // left to OnRoll.
    m_relayedDice[roll->seat] = roll->dice;
    SendToGroup(MSG_ROLL, WriteRoll(*roll));
}

void CDiceTable::OnHoldRequest(std::span<const uint8_t> payload, int32_t senderId)
{
    const auto hold = ReadHold(payload);
    if (!hold)
        return DropRequest(MSG_HOLD_REQUEST, "short or out of range");
    if (!FromCurrentPlayer(MSG_HOLD_REQUEST, senderId, hold->seat))
        return;
    // A hold may change only the sign. With 4 relayed for the die, -4 passes and -5 is dropped; 0
    // means that nothing was relayed in this turn. The stored value is updated too, so the
    // reference keeps the signs of the player's own dice.
    int32_t& relayed = m_relayedDice[hold->seat][hold->die];
    if (relayed == 0 || DiceFace(hold->value) != DiceFace(relayed))
        return DropRequest(MSG_HOLD_REQUEST, "not the face that was rolled");
    relayed = hold->value;
    m_dice[hold->die] = hold->value;
    SendToGroup(MSG_HOLD, WriteHold(*hold));
}

// Rebuilds the score instead of trusting it. The row played is the one that was empty on the
// leader's card and is filled in the request; none or a second one means refusal. That row is then
// scored from the relayed dice on a copy of the old column, and the whole result must be equal, so
// an altered total or an overwritten older cell fails as well.
bool CDiceTable::IsScoreAsRelayed(int32_t seat, const DiceColumn& column) const
{
    const DiceValues& dice = m_relayedDice[seat];
    if (std::all_of(dice.begin(), dice.end(), [](int32_t die) { return die == 0; }))
        return false;
    const DiceColumn& before = m_card.Column(seat);
    int chosen = -1;
    for (int row = 0; row < kDiceRows; ++row) {
        if (!IsChoosableRow(row) || before[row] != kDiceEmptyCell || column[row] == kDiceEmptyCell)
            continue;
        if (chosen >= 0)
            return false;
        chosen = row;
    }
    if (chosen < 0)
        return false;
    // What the player's own control computes from the same column and dice, bonuses included.
    DiceColumn expected = before;
    // m_upperBonus belongs to the local player's own column, so for another seat the bonus is read
    // from its column as it was before this score.
    bool bonus = HasUpperBonus(before);
    CommitScore(expected, chosen, dice, bonus);
    return expected == column;
}

// The leader's own request skips IsScoreAsRelayed because ChooseCell has already written the
// column into m_card: the comparison would find no newly filled row and refuse it.
void CDiceTable::OnScoreRequest(std::span<const uint8_t> payload, int32_t senderId)
{
    const auto score = ReadScoreRequest(payload);
    if (!score)
        return DropRequest(MSG_SCORE_REQUEST, "short or out of range");
    if (!FromCurrentPlayer(MSG_SCORE_REQUEST, senderId, score->seat))
        return;
    // The leader's own column was committed by its own checked click.
    if (senderId != m_member.myId && !IsScoreAsRelayed(score->seat, score->column))
        return DropRequest(MSG_SCORE_REQUEST, "not the score of the relayed dice");
    OnPlayerScore(score->seat, score->column);
}

void CDiceTable::OnPlayerScore(int32_t seat, const DiceColumn& column)
{
    m_card.Column(seat) = column;
    // m_currentPlayer is still the seat that scored, as the turn moves only when OnScore handles
    // the message below.
    const int32_t next = NextPlayer();
    // A turn that comes back to seat 0 closes a round. With seats 0 and 1 playing, seat 0's score
    // gives next 1 and seat 1's gives next 0, which counts. It is counted before the message goes
    // out because OnScore saves a snapshot that includes the count.
    if (next == 0)
        ++m_roundsCompleted;
    SendToGroup(MSG_SCORE, WriteScore({seat, column, next}));
    // MSG_SCORE has to go first: it gives seat 0 the turn even after the last round, and
    // OnGameOver then takes it away.
    if (m_roundsCompleted >= kDiceRounds)
        EndOfGame();
}

int32_t CDiceTable::NextPlayer() const
{
    // Tries the seats after the current one in a circle and ends with the current seat itself, so
    // a lone player follows himself. If there were four seats and seat 3 had played, step 1 would
    // give (3 + 1 + 4) % 4 = 0. Without any playing seat the result is 0 too.
    for (int step = 1; step <= kDicePlayerSeats; ++step) {
        const int32_t seat = (m_currentPlayer + step + kDicePlayerSeats) % kDicePlayerSeats;
        // A seat whose member left keeps its state until the next game but plays no more.
        if (m_seatStates[seat] == kDiceSeatPlaying && m_seatMembers[seat] != 0)
            return seat;
    }
    return 0;
}

// Only computes and sends; each member's card, the leader's included, takes the totals in
// OnGameOver. A seat with running total 400, game total 250 and best 230 gets 650 and 250. A
// running total still empty counts as 0, and seats that aren't playing are reported with the
// result -1.
void CDiceTable::EndOfGame()
{
    DiceGameOverRecord over;
    std::array<int32_t, kDicePlayerSeats> results{};
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        const DiceColumn& column = m_card.Column(seat);
        const int32_t running =
            column[kDiceRowRunningTotal] == kDiceEmptyCell ? 0 : column[kDiceRowRunningTotal];
        over.runningTotals[seat] = WrappingAdd(running, column[kDiceRowGameTotal]);
        over.bests[seat] = std::max(column[kDiceRowGameTotal], column[kDiceRowBestGame]);
        results[seat] = m_seatStates[seat] == kDiceSeatPlaying ? column[kDiceRowGameTotal] : -1;
    }
    SendToGroup(MSG_GAME_OVER, WriteGameOver(over));
    m_site.ReportGameResult(results);
}

void CDiceTable::NewGameRequest(int32_t senderId)
{
    if (!IsLeader())
        return;
    // A departed member's seat holds 0, so an id of 0 would be found in the list; the next test
    // refuses it.
    const bool seated = senderId == m_member.myId || std::find(m_seatMembers.begin(), m_seatMembers.end(),
                                                               senderId) != m_seatMembers.end();
    if (!seated || senderId == 0) {
        DropRequest(gamemsg::MSG_NEW_GAME_REQUEST, "not from a seated player");
        return;
    }
    // Only a finished game moves the number on: after game 3 is finished comes 4, while a restart
    // in the middle plays 3 again.
    if (m_roundsCompleted >= kDiceRounds)
        ++m_gameNumber;
    SendToGroup(gamemsg::MSG_NEW_GAME_DISPATCH, WriteWord(m_gameNumber));
}

bool CDiceTable::IsInStep(int seat) const
{
    // Nobody's turn (a game restored from the saved file) counts as seat 0's.
    const int32_t current = m_currentPlayer < 0 ? 0 : m_currentPlayer;
    // If it is this seat's turn, seat 0 has already played this round and must be exactly one cell
    // ahead, say 5 against 4.
    if (seat == current)
        return m_card.Filled(0) == m_card.Filled(seat) + 1;
    // Otherwise the seat must have as many filled cells as the current one. On a fresh table a
    // newcomer has 0 against 0 and joins; once seat 0 plays alone with 1 filled cell, the
    // newcomer's 0 makes him wait for the next game.
    return m_card.Filled(current) == m_card.Filled(seat);
}

void CDiceTable::StateRequest(int32_t senderId, const std::string& senderName, int versionFlag)
{
    if (!IsLeader())
        return;
    const HeldRequest request{senderId, senderName, versionFlag};
    // Answering now would send a game that the restore may be about to replace.
    if (m_questionOpen) {
        m_heldRequests.push_back(request);
        return;
    }
    AnswerStateRequest(request);
}

void CDiceTable::AnswerStateRequest(const HeldRequest& request)
{
    const auto avatar = std::find_if(m_avatars.begin(), m_avatars.end(), [&](const AvatarSeat& seat) {
        return seat.occupied && seat.id == request.senderId;
    });
    if (avatar == m_avatars.end()) {
        // Answered once the host reports the member's seat.
        m_heldRequests.push_back(request);
        return;
    }
    // A zero flag only brings up the notice on the leader's side; the member is admitted all the
    // same.
    if (request.versionFlag == 0)
        m_site.ShowNotice(request.senderName + kOlderVersionText);
    Admit(request.senderId, int32_t(avatar - m_avatars.begin()));
}

// Settles the seat first and copies the table into the state afterwards, so the member receives
// its own seat state and column as they now stand. A member in step keeps the column found at the
// seat, which lets a restored game continue; one out of step gets a cleared column and waits.
// Seats beyond the player seats make viewers.
void CDiceTable::Admit(int32_t memberId, int32_t seat)
{
    DiceTableState state;
    state.role = kDiceRoleViewer;
    bool waiting = false;
    if (IsDicePlayerSeat(seat)) {
        m_seatMembers[seat] = memberId;
        if (IsInStep(seat)) {
            m_seatStates[seat] = kDiceSeatPlaying;
            m_site.ReportMemberJoined(uint32_t(seat + 1), memberId);
            state.role = kDiceRolePlayer;
        } else {
            m_seatStates[seat] = kDiceSeatWaiting;
            m_card.ResetColumn(seat);
            state.role = kDiceRoleWaiting;
            waiting = true;
        }
    }
    state.currentPlayer = m_currentPlayer;
    state.gameNumber = m_gameNumber;
    state.dice = m_dice;
    state.seatStates = m_seatStates;
    state.card = m_card;
    m_site.SendGameMessage(WriteTableState(state), gamemsg::MSG_STATE_DISPATCH, memberId);
    if (waiting)
        SendToGroup(MSG_SEAT_WAITING, WriteWord(seat));
}

void CDiceTable::AnswerHeldRequests()
{
    std::vector<HeldRequest> held;
    // AnswerStateRequest may put a request back into m_heldRequests, so the loop runs over a list
    // that has been swapped out; growing the vector while iterating would invalidate the
    // iterators.
    held.swap(m_heldRequests);
    for (const HeldRequest& request : held)
        AnswerStateRequest(request);
}

void CDiceTable::NoteAvatar(int32_t hostSeat, int32_t memberId)
{
    if (hostSeat < 1 || hostSeat > kHostSeats)
        return;
    // Host seats count from 1, so host seat 3 fills entry 2, the index that Admit later takes as
    // the game seat. A newly known seat may be what a held request was waiting for, so those are
    // tried again.
    m_avatars[hostSeat - 1] = {true, memberId};
    if (IsLeader() && !m_questionOpen)
        AnswerHeldRequests();
}

void CDiceTable::MemberJoined(int32_t memberId, int32_t hostSeat)
{
    NoteAvatar(hostSeat, memberId);
}

void CDiceTable::OnMemberEnumerated(int32_t hostSeat, int32_t memberId)
{
    NoteAvatar(hostSeat, memberId);
}

void CDiceTable::MemberLeft(int32_t memberId)
{
    for (AvatarSeat& avatar : m_avatars)
        if (avatar.id == memberId)
            avatar = {};
    // Otherwise a member who is gone could still be admitted when the held requests are answered.
    std::erase_if(m_heldRequests,
                  [memberId](const HeldRequest& request) { return request.senderId == memberId; });
    if (!IsLeader() || memberId == m_member.myId || memberId == 0)
        return;
    const auto held = std::find(m_seatMembers.begin(), m_seatMembers.end(), memberId);
    if (held == m_seatMembers.end())
        return;
    const int32_t seat = int32_t(held - m_seatMembers.begin());
    if (m_site.IsServiceOpen() && m_seatStates[seat] == kDiceSeatPlaying)
        m_site.ReportSessionEnd(uint32_t(seat + 1));
    // Cleared before NextPlayer runs, so the departed seat can't be chosen again. Its seat state
    // stays as it is until NewGameDispatch frees it.
    m_seatMembers[seat] = 0;
    // Stays kDiceNoSeat when the departed member was not in turn, which tells OnSeatLeft to leave
    // the dice and the turn alone.
    int32_t next = kDiceNoSeat;
    bool ended = false;
    if (seat == m_currentPlayer) {
        m_dice.fill(0);
        m_rollCount = 0;
        next = NextPlayer();
        // The departed seat closed the round: without counting it, seat 0 would run out of
        // empty cells before the thirteenth round and the game would stall.
        if (next == 0) {
            ++m_roundsCompleted;
            ended = m_roundsCompleted >= kDiceRounds;
        }
    }
    // Sent before the game-over message, because OnSeatLeft may give seat 0 a turn that OnGameOver
    // must then end.
    SendToGroup(MSG_SEAT_LEFT, WriteSeatLeft({seat, next}));
    if (ended)
        EndOfGame();
}
