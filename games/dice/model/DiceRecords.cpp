/*
 * Turns the dice game's records into flat lists of 32-bit words and back. The writers put the
 * fields in a fixed order and the readers take them by the same positions, so the two sides have
 * to change together. The writers check nothing; a reader returns nothing when words are missing
 * or when a value it checks is out of range. The two score messages share one pair of helpers and
 * differ only by a trailing next player.
 */
#include "games/dice/model/DiceRecords.h"

#include <algorithm>

namespace {

bool AllDiceValues(std::span<const int32_t> dice)
{
    return std::all_of(dice.begin(), dice.end(), IsDiceValue);
}

// No seat (-1) is accepted as well as seats 0 to 3, so code that uses a next player must test for
// it before indexing.
bool IsNextPlayer(int32_t seat)
{
    return seat == kDiceNoSeat || IsDicePlayerSeat(seat);
}

// Lays out the seat, then rows 0 to 16, then optionally the next player: 18 words (72 bytes)
// without it, 19 (76 bytes) with it.
std::vector<uint8_t> WriteSeatAndColumn(const DiceScoreRecord& record, bool withNext)
{
    std::vector<int32_t> words{record.seat};
    words.insert(words.end(), record.column.begin(), record.column.end());
    if (withNext)
        words.push_back(record.nextPlayer);
    return WriteWords(words);
}

// Without the next player the record keeps its default of no seat, so a score request never
// carries one.
std::optional<DiceScoreRecord> ReadSeatAndColumn(std::span<const uint8_t> payload, bool withNext)
{
    const auto words = ReadWords(payload, 1 + kDiceRows + (withNext ? 1 : 0));
    if (!words || !IsDicePlayerSeat((*words)[0]))
        return std::nullopt;
    DiceScoreRecord record;
    record.seat = (*words)[0];
    std::copy_n(words->begin() + 1, kDiceRows, record.column.begin());
    if (withNext) {
        // The last word is the next player only because exactly 19 words were asked for.
        record.nextPlayer = words->back();
        if (!IsNextPlayer(record.nextPlayer))
            return std::nullopt;
    }
    return record;
}

} // namespace

std::vector<uint8_t> WriteRoll(const DiceRollRecord& record)
{
    std::vector<int32_t> words{record.seat};
    words.insert(words.end(), record.dice.begin(), record.dice.end());
    return WriteWords(words);
}

std::vector<uint8_t> WriteScoreRequest(const DiceScoreRecord& record)
{
    return WriteSeatAndColumn(record, /*withNext=*/false);
}

std::vector<uint8_t> WriteScore(const DiceScoreRecord& record)
{
    return WriteSeatAndColumn(record, /*withNext=*/true);
}

std::vector<uint8_t> WriteHold(const DiceHoldRecord& record)
{
    const int32_t words[] = {record.seat, record.die, record.value};
    return WriteWords(words);
}

std::vector<uint8_t> WriteGameOver(const DiceGameOverRecord& record)
{
    std::vector<int32_t> words;
    // The words go in pairs per seat, not in two runs: seat 2's running total is word 4 and its
    // best game word 5.
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        words.push_back(record.runningTotals[seat]);
        words.push_back(record.bests[seat]);
    }
    return WriteWords(words);
}

std::vector<uint8_t> WriteWord(int32_t value)
{
    const int32_t words[] = {value};
    return WriteWords(words);
}

std::vector<uint8_t> WriteSeatLeft(const DiceSeatLeftRecord& record)
{
    const int32_t words[] = {record.seat, record.nextPlayer};
    return WriteWords(words);
}

std::optional<DiceRollRecord> ReadRoll(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 1 + kDiceCount);
    // The length test comes first, since the seat and dice words exist only in a list that was
    // read. Held dice pass too, as -1 to -6.
    if (!words || !IsDicePlayerSeat((*words)[0]) || !AllDiceValues(std::span(*words).subspan(1)))
        return std::nullopt;
    DiceRollRecord record;
    record.seat = (*words)[0];
    std::copy_n(words->begin() + 1, kDiceCount, record.dice.begin());
    return record;
}

std::optional<DiceScoreRecord> ReadScoreRequest(std::span<const uint8_t> payload)
{
    return ReadSeatAndColumn(payload, /*withNext=*/false);
}

std::optional<DiceScoreRecord> ReadScore(std::span<const uint8_t> payload)
{
    return ReadSeatAndColumn(payload, /*withNext=*/true);
}

std::optional<DiceHoldRecord> ReadHold(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 3);
    if (!words)
        return std::nullopt;
    const DiceHoldRecord record{(*words)[0], (*words)[1], (*words)[2]};
    // Bounds the die number to 0 to 4, the positions a set of dice has.
    if (!IsDicePlayerSeat(record.seat) || record.die < 0 || record.die >= kDiceCount ||
        !IsDiceValue(record.value))
        return std::nullopt;
    return record;
}

std::optional<DiceGameOverRecord> ReadGameOver(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 2 * kDicePlayerSeats);
    if (!words)
        return std::nullopt;
    DiceGameOverRecord record;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        record.runningTotals[seat] = (*words)[2 * seat];
        record.bests[seat] = (*words)[2 * seat + 1];
    }
    return record;
}

std::optional<int32_t> ReadSeat(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 1);
    if (!words || !IsDicePlayerSeat((*words)[0]))
        return std::nullopt;
    return (*words)[0];
}

std::optional<int32_t> ReadGameNumber(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 1);
    if (!words)
        return std::nullopt;
    return (*words)[0];
}

std::optional<DiceSeatLeftRecord> ReadSeatLeft(std::span<const uint8_t> payload)
{
    const auto words = ReadWords(payload, 2);
    if (!words || !IsDicePlayerSeat((*words)[0]) || !IsNextPlayer((*words)[1]))
        return std::nullopt;
    return DiceSeatLeftRecord{(*words)[0], (*words)[1]};
}
