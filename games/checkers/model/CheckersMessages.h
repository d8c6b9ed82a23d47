#pragma once
// The checkers game messages (game id 33004) and their payloads other than the move record:
// writers give the exact bytes, readers check every field's range and read a longer payload up to
// its record only.

#include "games/checkers/model/CheckersCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr uint32_t kCheckersGameId = 33004;

enum CheckersMessageType : uint32_t
{
    MSG_PICK_REQUEST = 2000,
    MSG_PICK = 2001,
    MSG_PUT_DOWN_REQUEST = 2002,
    MSG_PUT_DOWN = 2003,
    MSG_MOVE_REQUEST = 2004,
    MSG_MOVE = 2005,
    MSG_TURN = 2006,
    MSG_NO_MOVES = 2007,
    MSG_NO_MOVES_REQUEST = 2008,
    MSG_RULES = 2009,
    MSG_DRAW_OFFER = 2010,
    MSG_DRAW_ANSWER = 2011,
    MSG_DRAW_ANSWER_REQUEST = 2012,
    MSG_RESIGN = 2013,
};

// 2000-2003: the sender's seat and the piece picked up or put down.
struct CheckersPick
{
    int32_t seat = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t code = 0;
    bool operator==(const CheckersPick&) const = default;
};

// 2011, 2012.
struct CheckersDrawAnswer
{
    int32_t seat = 0;
    bool accepted = false;
    bool operator==(const CheckersDrawAnswer&) const = default;
};

// The state dispatch 1010: whose turn, the 64 cells row by row, the options, and three bytes of
// no meaning.
struct CheckersState
{
    int32_t currentSeat = 0;
    std::array<int32_t, kCheckersSquares> board{};
    CheckersOptions options;
    bool operator==(const CheckersState&) const = default;
};

constexpr size_t kCheckersPickBytes = 16;
constexpr size_t kCheckersSeatBytes = 4;
constexpr size_t kCheckersDrawAnswerBytes = 8;
constexpr size_t kCheckersRulesBytes = 12;
constexpr size_t kCheckersStateBytes = 275;
// What a receiver reads of a 1010: the last three bytes carry nothing.
constexpr size_t kCheckersStateReadBytes = 272;

std::array<uint8_t, kCheckersPickBytes> WriteCheckersPick(const CheckersPick& pick);
std::array<uint8_t, kCheckersSeatBytes> WriteCheckersSeat(int32_t seat);
std::array<uint8_t, kCheckersDrawAnswerBytes> WriteCheckersDrawAnswer(const CheckersDrawAnswer& answer);
std::array<uint8_t, kCheckersRulesBytes> WriteCheckersRules(const CheckersOptions& options);
std::vector<uint8_t> WriteCheckersState(const CheckersState& state);

std::optional<CheckersPick> ReadCheckersPick(std::span<const uint8_t> payload);
// 2006, 2007, 2008, 2010, 2013: a seat, 0 or 1.
std::optional<int32_t> ReadCheckersSeat(std::span<const uint8_t> payload);
std::optional<CheckersDrawAnswer> ReadCheckersDrawAnswer(std::span<const uint8_t> payload);
std::optional<CheckersOptions> ReadCheckersRules(std::span<const uint8_t> payload);
std::optional<CheckersState> ReadCheckersState(std::span<const uint8_t> payload);
