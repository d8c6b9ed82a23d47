/*
 * Runs one member's side of a turn-based dice game: opening and closing the table, resetting it,
 * taking the local player's moves and routing group messages to their handlers. Roll, ToggleHold
 * and ChooseCell change the local state at once and send a request to the leader; the next turn
 * then comes with a leader's message, through SetTurn. Leader and members run the same code and
 * branch on IsLeader, which compares ids stored by Open, so Open has to come first. In m_dice,
 * shared by moves and handlers, 0 is a die not rolled yet, a positive value a free die and a
 * negative one a held die.
 */
#include "games/dice/model/CDiceTable.h"

#include "games/dice/model/DiceRecords.h"
#include "games/dice/model/DiceScoring.h"
#include "games/dice/model/DiceTableState.h"
#include "platform/base/Trace.h"

namespace {

constexpr char kLeaderIdNullText[] = "Error : Leader ID is NULL !";
constexpr char kOnlyMasterText[] = "Only the Master is allowed to restart a game.";
constexpr char kInvalidMessageText[] = "Invalid game message !";

} // namespace

// The site is kept by reference, so it must outlive the table.
CDiceTable::CDiceTable(IDiceTableSite& site) : m_site(site) {}

// Every per-table field is cleared before InitSeats, and InitSeats runs before ResetGame, because
// the leader's ResetGame calls SetTurn(0), which grants the turn only if m_player and m_ownSeat
// are already set. A member that isn't the leader ends with no turn and learns the real game from
// StateDispatch.
void CDiceTable::Open(const DiceTableMember& member)
{
    m_member = member;
    m_open = true;
    m_player = false;
    m_ownTurn = false;
    m_ownSeat = kDiceNoSeat;
    m_gameNumber = 1;
    m_seatStates.fill(kDiceSeatFree);
    m_seatMembers.fill(0);
    m_avatars.fill({});
    m_heldRequests.clear();
    m_questionOpen = false;
    m_olderLeader = false;
    m_relayedDice = {};
    m_card.OpenTable();
    InitSeats();
    ResetGame();
    if (!IsLeader()) {
        m_site.EnumerateMembers();
        m_site.RequestState();
    }
}

void CDiceTable::Close()
{
    // The argument is a seat number counted from 1, as in MemberLeft, so 1 is seat 0. Testing
    // m_open keeps a second Close from reporting the end again.
    if (m_open && IsLeader() && m_site.IsServiceOpen())
        m_site.ReportSessionEnd(1);
    m_open = false;
    m_ownTurn = false;
}

// Host seats count from 1 and game seats from 0. Host seat 1 plays at once; host seat 3 only gets
// m_ownSeat 2 and stays a non-player until StateDispatch or MSG_YOU_PLAY sets m_player. A host
// seat outside 1 to 8 leaves m_ownSeat at kDiceNoSeat.
void CDiceTable::InitSeats()
{
    if (m_member.hostSeat == 1) {
        m_ownSeat = 0;
        m_seatStates[0] = kDiceSeatPlaying;
        m_seatMembers[0] = m_member.myId;
        m_player = true;
        if (m_member.leaderId == 0)
            m_site.ShowNotice(kLeaderIdNullText);
    } else if (m_member.hostSeat >= 2 && m_member.hostSeat <= kHostSeats) {
        m_ownSeat = m_member.hostSeat - 1;
    }
}

void CDiceTable::ResetGame()
{
    m_card.ResetGame();
    // Uses the old m_currentPlayer, so it has to come before that field is cleared below.
    m_site.ShowTurn(m_currentPlayer, kDiceNoSeat);
    ShowAllColumns();
    m_dice.fill(0);
    m_site.ShowDice(m_dice);
    m_site.ShowGameNumber(m_gameNumber);
    m_upperBonus = false;
    m_currentPlayer = kDiceNoSeat;
    if (!IsLeader())
        return;
    // From here on only the leader continues: rounds, the service flag and the admission of
    // waiting seats are its own bookkeeping. Other members get their first turn from
    // NewGameDispatch or StateDispatch.
    SetTurn(0);
    m_roundsCompleted = 0;
    m_serviceStarted = false;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        // Members who asked to join in mid-game were parked as waiting by Admit; a reset puts all
        // columns level, so they become players now.
        if (m_seatStates[seat] != kDiceSeatWaiting)
            continue;
        m_seatStates[seat] = kDiceSeatPlaying;
        m_site.SendGameMessage({}, MSG_YOU_PLAY, m_seatMembers[seat]);
        m_site.ReportMemberJoined(uint32_t(seat + 1), m_seatMembers[seat]);
    }
}

// Hands the turn to a seat. The local player gets it only with m_player set, so a waiting member
// or viewer never starts a turn even when the seat number matches. Someone else's turn leaves
// m_rollCount and m_dice alone.
void CDiceTable::SetTurn(int32_t seat)
{
    if (m_player && seat == m_ownSeat) {
        m_rollCount = 0;
        m_ownTurn = true;
        m_reminder.NoteAction(m_site.Now());
        m_dice.fill(0);
        m_site.ShowDice(m_dice);
    } else {
        m_ownTurn = false;
    }
    // An all-zero entry means no roll was relayed in this turn. Without this, IsScoreAsRelayed
    // could accept a score made from the seat's previous dice.
    if (IsLeader() && IsDicePlayerSeat(seat))
        m_relayedDice[seat].fill(0);
    // The site is told both the seat that loses the turn and the one that gets it, so
    // m_currentPlayer changes only afterwards.
    m_site.ShowTurn(m_currentPlayer, seat);
    m_currentPlayer = seat;
}

void CDiceTable::ShowAllColumns()
{
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        m_site.ShowColumn(seat);
}

void CDiceTable::SaveIfLeader()
{
    if (IsLeader())
        m_site.KeepSavedGame(Snapshot());
}

void CDiceTable::SendToLeader(uint32_t type, const std::vector<uint8_t>& payload)
{
    m_site.SendGameMessage(payload, type, m_member.leaderId);
}

void CDiceTable::SendToGroup(uint32_t type, const std::vector<uint8_t>& payload)
{
    m_site.SendGameMessage(payload, type, m_member.groupId);
}

void CDiceTable::Roll()
{
    if (!CanRoll()) {
        m_site.RefuseRoll();
        return;
    }
    ++m_rollCount;
    std::array<bool, kDiceCount> fresh{};
    for (int die = 0; die < kDiceCount; ++die) {
        // Held dice are negative and keep their value. On the first roll all dice are 0 after
        // SetTurn, so none is skipped.
        if (m_dice[die] < 0)
            continue;
        // The remainder gives 0 to 5 and the added 1 makes it a face: a draw of 13 gives 13 % 6 +
        // 1 = 2.
        m_dice[die] = int32_t(m_site.NextDieRandom() % 6 + 1);
        fresh[die] = true;
    }
    // Each own roll, for whoever reads the trace (a test driving two programs on a display): the
    // card takes a score from now on.
    win::trace::Write("pexm member " + std::to_string(m_member.myId) + ": seat " + std::to_string(m_ownSeat) +
                      " rolled");
    SendToLeader(MSG_ROLL_REQUEST, WriteRoll({m_ownSeat, m_dice}));
    m_site.ShowRoll(m_dice, fresh);
    m_reminder.NoteAction(m_site.Now());
}

// Holding flips the sign and keeps the face: 4 becomes -4, and a second call makes it 4 again. A
// die at 0 has no face to hold. The new value is sent rather than a toggle, so the leader can
// compare its face with the one it relayed.
void CDiceTable::ToggleHold(int die)
{
    if (!m_ownTurn || m_rollCount < 1 || die < 0 || die >= kDiceCount || m_dice[die] == 0)
        return;
    m_dice[die] = -m_dice[die];
    SendToLeader(MSG_HOLD_REQUEST, WriteHold({m_ownSeat, die, m_dice[die]}));
    m_site.ShowHold(die, m_dice[die]);
}

bool CDiceTable::CanChoose(int row) const
{
    // The order of the tests matters: the seat and the row are checked before they index the card.
    return m_ownTurn && m_rollCount >= 1 && IsDicePlayerSeat(m_ownSeat) && IsChoosableRow(row) &&
           m_card.Column(m_ownSeat)[row] == kDiceEmptyCell;
}

std::optional<int32_t> CDiceTable::PreviewCell(int row) const
{
    if (!CanChoose(row))
        return std::nullopt;
    return RuleValue(row, m_dice);
}

bool CDiceTable::ChooseCell(int row)
{
    if (!CanChoose(row))
        return false;
    // Closes the turn before anything is sent, so a second click or another roll is refused while
    // the leader's answer is under way.
    m_ownTurn = false;
    // The service hears of a game only when the leader makes its first score in it; ResetGame
    // clears the flag, and a restored game brings its own.
    if (IsLeader() && !m_serviceStarted) {
        m_site.ReportGameStarted();
        m_serviceStarted = true;
    }
    DiceColumn& column = m_card.Column(m_ownSeat);
    const DiceScoreEvents events = CommitScore(column, row, m_dice, m_upperBonus);
    m_site.ShowColumn(m_ownSeat);
    m_site.CelebrateScore(events);
    // The whole column goes out, totals included. The leader recomputes it from the dice it
    // relayed and accepts only an exact match.
    SendToLeader(MSG_SCORE_REQUEST, WriteScoreRequest({m_ownSeat, column}));
    return true;
}

void CDiceTable::RequestNewGame()
{
    if (IsLeader())
        NewGameRequest(m_member.myId);
    else
        NewGameReject();
}

void CDiceTable::NewGameReject()
{
    m_site.ShowNotice(kOnlyMasterText);
}

std::optional<int> CDiceTable::OnTick(bool spriteIdle, uint32_t random)
{
    if (!m_open || !m_ownTurn)
        return std::nullopt;
    const auto stage = m_reminder.OnTick(m_rollCount, m_site.Now(), spriteIdle, random);
    if (stage)
        m_site.ShowReminder(*stage);
    return stage;
}

// Requests may come from anyone, as their handlers check the sender against the current seat.
// Messages that change the table for the whole group count only when the leader sent them.
void CDiceTable::OnGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t senderId)
{
    const bool fromLeader = senderId == m_member.leaderId;
    const auto leaderOnly = [&](void (CDiceTable::*handler)(std::span<const uint8_t>)) {
        if (fromLeader)
            (this->*handler)(payload);
        else
            win::trace::Write("pexm: message " + std::to_string(type) + " not from the leader dropped");
    };
    switch (type) {
    case MSG_ROLL_REQUEST:
        return OnRollRequest(payload, senderId);
    case MSG_SCORE_REQUEST:
        return OnScoreRequest(payload, senderId);
    case MSG_HOLD_REQUEST:
        return OnHoldRequest(payload, senderId);
    case MSG_ROLL:
        return leaderOnly(&CDiceTable::OnRoll);
    case MSG_SCORE:
        return leaderOnly(&CDiceTable::OnScore);
    case MSG_HOLD:
        return leaderOnly(&CDiceTable::OnHold);
    case MSG_GAME_OVER:
        return leaderOnly(&CDiceTable::OnGameOver);
    case MSG_SEAT_WAITING:
        return leaderOnly(&CDiceTable::OnSeatWaiting);
    // Carries no data. Setting m_player is enough, since SetTurn then grants the turn when it
    // reaches this member's seat.
    case MSG_YOU_PLAY:
        if (fromLeader)
            m_player = true;
        return;
    case MSG_SEAT_LEFT:
        return leaderOnly(&CDiceTable::OnSeatLeft);
    default:
        m_site.ShowNotice(kInvalidMessageText);
        return;
    }
}

void CDiceTable::NewGameDispatch(std::span<const uint8_t> payload)
{
    const auto number = ReadGameNumber(payload);
    if (!number) {
        win::trace::Write("pexm: short new game dropped");
        return;
    }
    m_gameNumber = *number;
    // Each new game as this member's table took it, for whoever reads the trace.
    win::trace::Write("pexm member " + std::to_string(m_member.myId) + ": game " + std::to_string(m_gameNumber) +
                      " starts over");
    if (IsLeader()) {
        // Seats whose member left kept their state until now. They must be freed before ResetGame,
        // while seats that still wait keep their state so that ResetGame can promote them.
        for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
            if (m_seatMembers[seat] != 0)
                continue;
            m_seatStates[seat] = kDiceSeatFree;
            m_card.ForgetTotals(seat);
        }
    }
    ResetGame();
    // The leader already took seat 0's turn inside ResetGame; the others do it here.
    if (!IsLeader()) {
        m_currentPlayer = kDiceNoSeat;
        SetTurn(0);
    }
}

void CDiceTable::StateDispatch(std::span<const uint8_t> payload)
{
    if (IsLeader())
        return;
    const auto state = ReadTableState(payload);
    if (!state) {
        win::trace::Write("pexm: state refused");
        return;
    }
    // Once seen, an older leader stays noted until the next Open.
    m_olderLeader = m_olderLeader || state->fromOlderLeader;
    m_dice = state->dice;
    m_site.ShowDice(m_dice);
    m_card = state->card;
    m_seatStates = state->seatStates;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        if (m_seatStates[seat] == kDiceSeatWaiting)
            m_site.ShowSeatWaiting(seat);
        else
            m_site.ShowColumn(seat);
    }
    // Must precede SetTurn, which reads m_player. If the turn is this member's own, SetTurn also
    // clears the dice just copied, so the turn starts with no rolls.
    m_player = state->role == kDiceRolePlayer;
    m_gameNumber = state->gameNumber;
    m_site.ShowGameNumber(m_gameNumber);
    SetTurn(state->currentPlayer);
}

DiceSavedGame CDiceTable::Snapshot() const
{
    DiceSavedGame game;
    game.seatStates = m_seatStates;
    game.rollCount = m_rollCount;
    game.ownTurn = m_ownTurn ? 1 : 0;
    game.upperBonus = m_upperBonus ? 1 : 0;
    game.currentPlayer = m_currentPlayer;
    game.roundsCompleted = m_roundsCompleted;
    game.serviceStarted = m_serviceStarted ? 1 : 0;
    game.dice = m_dice;
    game.card = m_card;
    game.gameNumber = m_gameNumber;
    return game;
}

// A null restore means the game on the table goes on. Otherwise the saved game replaces it, except
// for the saved dice, roll count and own-turn flag, which are not taken back: the saved player's
// turn starts over. Seat members are not part of the snapshot, so a restored playing seat is
// passed over by NextPlayer until its member is admitted again.
void CDiceTable::EndSavedGameQuestion(const DiceSavedGame* restore)
{
    m_questionOpen = false;
    if (restore && IsLeader()) {
        m_seatStates = restore->seatStates;
        m_upperBonus = restore->upperBonus != 0;
        m_roundsCompleted = restore->roundsCompleted;
        m_serviceStarted = restore->serviceStarted != 0;
        m_card = restore->card;
        m_gameNumber = restore->gameNumber;
        m_site.ShowGameNumber(m_gameNumber);
        ShowAllColumns();
        m_currentPlayer = kDiceNoSeat;
        if (m_roundsCompleted < kDiceRounds) {
            SetTurn(restore->currentPlayer);
        } else {
            // A finished game comes back finished: no turn until a new game.
            m_ownTurn = false;
            m_site.ShowTurn(kDiceNoSeat, kDiceNoSeat);
        }
    }
    // Comes last, so members who asked during the question get the state of the restored game.
    AnswerHeldRequests();
}
