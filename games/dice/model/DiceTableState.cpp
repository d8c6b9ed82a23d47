/*
 * Packs the table's state into one message and unpacks it again, field by field in the same order
 * on both sides. The reader checks the length, fills a state from the words, and hands it over
 * only if the current player, role, dice and seat states are in range; the game number and the
 * cells pass as they come.
 */
#include "games/dice/model/DiceTableState.h"

#include "games/dice/model/DiceRecords.h"

#include <algorithm>

namespace {

// 3 single fields, 5 dice, 4 seat states and 4 columns of 17 cells make 80 words, or 320 bytes.
constexpr size_t kMeaningfulWords = 80;

} // namespace

std::vector<uint8_t> WriteTableState(const DiceTableState& state)
{
    std::vector<int32_t> words{state.currentPlayer, state.role, state.gameNumber};
    words.insert(words.end(), state.dice.begin(), state.dice.end());
    words.insert(words.end(), state.seatStates.begin(), state.seatStates.end());
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        words.insert(words.end(), state.card.Column(seat).begin(), state.card.Column(seat).end());
    // Brings the message to 81 words, 324 bytes; without it the reader would take the sender for
    // an older leader.
    words.push_back(0);
    return WriteWords(words);
}

std::optional<DiceTableState> ReadTableState(std::span<const uint8_t> payload)
{
    if (payload.size() < kDiceOlderStateSize)
        return std::nullopt;
    const auto words = ReadWords(payload, kMeaningfulWords);
    if (!words)
        return std::nullopt;
    DiceTableState state;
    auto at = words->begin();
    state.currentPlayer = *at++;
    state.role = *at++;
    state.gameNumber = *at++;
    std::copy_n(at, kDiceCount, state.dice.begin());
    at += kDiceCount;
    std::copy_n(at, kDicePlayerSeats, state.seatStates.begin());
    at += kDicePlayerSeats;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat, at += kDiceRows)
        std::copy_n(at, kDiceRows, state.card.Column(seat).begin());
    state.fromOlderLeader = payload.size() < kDiceStateSize;
    const bool valid = (state.currentPlayer == kDiceNoSeat || IsDicePlayerSeat(state.currentPlayer)) &&
                       state.role >= kDiceRoleViewer && state.role <= kDiceRoleWaiting &&
                       std::all_of(state.dice.begin(), state.dice.end(), IsDiceValue) &&
                       std::all_of(state.seatStates.begin(), state.seatStates.end(), IsDiceSeatState);
    if (!valid)
        return std::nullopt;
    return state;
}
