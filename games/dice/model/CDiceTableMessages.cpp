// What every member does with the leader's messages to the group.
#include "games/dice/model/CDiceTable.h"

#include "games/dice/model/DiceRecords.h"
#include "platform/base/Trace.h"

#include <algorithm>
#include <string>

namespace {

void DropShort(uint32_t type)
{
    win::trace::Write("pexm: message " + std::to_string(type) + " short or out of range dropped");
}

} // namespace

void CDiceTable::OnRoll(std::span<const uint8_t> payload)
{
    const auto roll = ReadRoll(payload);
    if (!roll)
        return DropShort(MSG_ROLL);
    // The roller showed its own roll when it made it.
    if (roll->seat != m_ownSeat) {
        std::array<bool, kDiceCount> fresh{};
        // Held dice arrive negative, so positive ones are those just thrown: 3 is shown as fresh,
        // -5 is not.
        for (int die = 0; die < kDiceCount; ++die)
            fresh[die] = roll->dice[die] > 0;
        m_dice = roll->dice;
        m_site.ShowRoll(m_dice, fresh);
    }
    SaveIfLeader();
}

void CDiceTable::OnScore(std::span<const uint8_t> payload)
{
    const auto score = ReadScore(payload);
    if (!score)
        return DropShort(MSG_SCORE);
    // The scorer runs this as well and takes the leader's copy over its own column.
    m_card.Column(score->seat) = score->column;
    // Each score as this member's card took it, for whoever reads the trace (a test driving two
    // programs on a display).
    win::trace::Write("pexm member " + std::to_string(m_member.myId) + ": seat " + std::to_string(score->seat) +
                      " scored, game total " + std::to_string(score->column[kDiceRowGameTotal]));
    m_site.ShowColumn(score->seat);
    m_dice.fill(0);
    m_site.ShowDice(m_dice);
    SetTurn(score->nextPlayer);
    // Saved after SetTurn, so the snapshot already names the next player.
    SaveIfLeader();
}

void CDiceTable::OnHold(std::span<const uint8_t> payload)
{
    const auto hold = ReadHold(payload);
    if (!hold)
        return DropShort(MSG_HOLD);
    // ToggleHold has already changed the own die. Applying the echo could undo a newer click:
    // after a quick hold and release, a late -4 would overwrite the 4.
    if (hold->seat == m_ownSeat)
        return;
    m_dice[hold->die] = hold->value;
    m_site.ShowHold(hold->die, hold->value);
}

void CDiceTable::OnGameOver(std::span<const uint8_t> payload)
{
    const auto over = ReadGameOver(payload);
    if (!over)
        return DropShort(MSG_GAME_OVER);
    m_ownTurn = false;
    // Has to be read before the loop below overwrites the best games with the new ones.
    const int32_t previousBest = IsDicePlayerSeat(m_ownSeat) ? m_card.Column(m_ownSeat)[kDiceRowBestGame] : 0;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        m_card.Column(seat)[kDiceRowRunningTotal] = over->runningTotals[seat];
        m_card.Column(seat)[kDiceRowBestGame] = over->bests[seat];
    }
    m_site.ShowTurn(m_currentPlayer, kDiceNoSeat);
    ShowAllColumns();
    if (m_player && IsDicePlayerSeat(m_ownSeat)) {
        const int32_t best = over->bests[m_ownSeat];
        // A tie at the top still counts, but the player must beat his own old best. With 230
        // before, 250 now and 250 as another seat's best, it is celebrated; with 250 before, it is
        // not.
        const bool topOfTable = std::all_of(over->bests.begin(), over->bests.end(),
                                            [best](int32_t other) { return best >= other; });
        if (best > previousBest && topOfTable)
            m_site.CelebrateNewBest();
    }
    SaveIfLeader();
}

void CDiceTable::OnSeatWaiting(std::span<const uint8_t> payload)
{
    const auto seat = ReadSeat(payload);
    if (!seat)
        return DropShort(MSG_SEAT_WAITING);
    // The leader set the same state in Admit; this brings the other members level.
    m_seatStates[*seat] = kDiceSeatWaiting;
    m_site.ShowSeatWaiting(*seat);
}

void CDiceTable::OnSeatLeft(std::span<const uint8_t> payload)
{
    const auto left = ReadSeatLeft(payload);
    if (!left)
        return DropShort(MSG_SEAT_LEFT);
    // Every member acts on it, so the turn never stays with a seat nobody holds.
    m_card.ResetColumn(left->seat);
    m_site.ShowColumn(left->seat);
    // The turn moves only if the departed seat had it. Otherwise the current player's dice stay on
    // the table and his turn goes on.
    if (left->nextPlayer != kDiceNoSeat) {
        m_dice.fill(0);
        m_site.ShowDice(m_dice);
        SetTurn(left->nextPlayer);
    }
}
