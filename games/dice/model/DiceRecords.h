#pragma once
// The payloads of the five-dice messages (after the group's 8-byte header): 32-bit signed words
// in little-endian order. Readers drop a payload shorter than its type's, read a longer one up to
// its record, and refuse seats, die numbers, die values and next players out of range; cells are
// taken as they come (they are never indexes).
//
//     const std::vector<uint8_t> bytes = WriteRoll({.seat = 0, .dice = {1, 2, 3, 4, 5}});
//     if (const auto roll = ReadRoll(bytes)) ...

#include "games/dice/model/DiceCodes.h"
#include "platform/base/WordRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// 2000 and 2001 (24 bytes).
struct DiceRollRecord
{
    int32_t seat = 0;
    DiceValues dice{};
    bool operator==(const DiceRollRecord&) const = default;
};

// 2002 (72 bytes) and 2003 (76 bytes, with the next player).
struct DiceScoreRecord
{
    int32_t seat = 0;
    DiceColumn column{};
    int32_t nextPlayer = kDiceNoSeat;
    bool operator==(const DiceScoreRecord&) const = default;
};

// 2004 and 2005 (12 bytes).
struct DiceHoldRecord
{
    int32_t seat = 0;
    int32_t die = 0;
    int32_t value = 0;
    bool operator==(const DiceHoldRecord&) const = default;
};

// 2006 (32 bytes): per seat the new running total and the new best game.
struct DiceGameOverRecord
{
    std::array<int32_t, kDicePlayerSeats> runningTotals{};
    std::array<int32_t, kDicePlayerSeats> bests{};
    bool operator==(const DiceGameOverRecord&) const = default;
};

// 2009 (8 bytes).
struct DiceSeatLeftRecord
{
    int32_t seat = 0;
    int32_t nextPlayer = kDiceNoSeat;
    bool operator==(const DiceSeatLeftRecord&) const = default;
};

constexpr uint32_t kDiceRollSize = 24;
constexpr uint32_t kDiceScoreRequestSize = 72;
constexpr uint32_t kDiceScoreSize = 76;
constexpr uint32_t kDiceHoldSize = 12;
constexpr uint32_t kDiceGameOverSize = 32;
constexpr uint32_t kDiceSeatSize = 4;
constexpr uint32_t kDiceSeatLeftSize = 8;
constexpr uint32_t kDiceGameNumberSize = 4;

using win::WriteWords;

std::vector<uint8_t> WriteRoll(const DiceRollRecord& record);
std::vector<uint8_t> WriteScoreRequest(const DiceScoreRecord& record);
std::vector<uint8_t> WriteScore(const DiceScoreRecord& record);
std::vector<uint8_t> WriteHold(const DiceHoldRecord& record);
std::vector<uint8_t> WriteGameOver(const DiceGameOverRecord& record);
// 2007's seat and 1004's game number.
std::vector<uint8_t> WriteWord(int32_t value);
std::vector<uint8_t> WriteSeatLeft(const DiceSeatLeftRecord& record);

std::optional<DiceRollRecord> ReadRoll(std::span<const uint8_t> payload);
std::optional<DiceScoreRecord> ReadScoreRequest(std::span<const uint8_t> payload);
std::optional<DiceScoreRecord> ReadScore(std::span<const uint8_t> payload);
std::optional<DiceHoldRecord> ReadHold(std::span<const uint8_t> payload);
std::optional<DiceGameOverRecord> ReadGameOver(std::span<const uint8_t> payload);
// 2007: a player seat.
std::optional<int32_t> ReadSeat(std::span<const uint8_t> payload);
// 1004: any number.
std::optional<int32_t> ReadGameNumber(std::span<const uint8_t> payload);
std::optional<DiceSeatLeftRecord> ReadSeatLeft(std::span<const uint8_t> payload);

using win::ReadWords;
