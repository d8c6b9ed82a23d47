#pragma once
// The five-dice game's numbers: the card's rows, seats, seat states, roles and the message types,
// with the values the wire and the saved game carry.

#include <array>
#include <cstdint>

constexpr uint32_t kDiceGameId = 33002;
constexpr uint32_t kDiceBuild = 21;

constexpr int kDiceCount = 5;
constexpr int kDicePlayerSeats = 4; // seats 0 to 3 play; 4 to 7 watch
constexpr int kDiceRows = 17;
constexpr int kDiceRounds = 13;
constexpr int kDiceMaxRolls = 3;
constexpr int32_t kDiceNoSeat = -1;
constexpr int32_t kDiceEmptyCell = -1;

// A die: 0 blank, 1 to 6 its face, -1 to -6 the face held.
using DiceValues = std::array<int32_t, kDiceCount>;
// One seat's column of the card, rows 0 to 16.
using DiceColumn = std::array<int32_t, kDiceRows>;

enum DiceRow : int
{
    kDiceRowOnes = 0,
    kDiceRowSixes = 5,
    kDiceRowUpperTotal = 6,
    kDiceRowThreeOfAKind = 7,
    kDiceRowFourOfAKind = 8,
    kDiceRowFullHouse = 9,
    kDiceRowSmallStraight = 10,
    kDiceRowLargeStraight = 11,
    kDiceRowChance = 12,
    kDiceRowFiveOfAKind = 13,
    kDiceRowGameTotal = 14,
    kDiceRowRunningTotal = 15,
    kDiceRowBestGame = 16,
};

enum DiceSeatState : int32_t
{
    kDiceSeatFree = 1,
    kDiceSeatWaiting = 2, // plays from the next game
    kDiceSeatPlaying = 3,
};

// The receiver's role in a state message.
enum DiceRole : int32_t
{
    kDiceRoleViewer = 0,
    kDiceRolePlayer = 1,
    kDiceRoleWaiting = 2,
};

// The game's own message types (the framework's 1003 to 1010 are in GameMessages.h).
enum DiceMessage : uint32_t
{
    MSG_ROLL_REQUEST = 2000,
    MSG_ROLL = 2001,
    MSG_SCORE_REQUEST = 2002,
    MSG_SCORE = 2003,
    MSG_HOLD_REQUEST = 2004,
    MSG_HOLD = 2005,
    MSG_GAME_OVER = 2006,
    MSG_SEAT_WAITING = 2007,
    MSG_YOU_PLAY = 2008,
    MSG_SEAT_LEFT = 2009,
};

constexpr bool IsDicePlayerSeat(int32_t seat)
{
    return seat >= 0 && seat < kDicePlayerSeats;
}
constexpr bool IsDiceValue(int32_t value)
{
    return value >= -6 && value <= 6;
}
constexpr bool IsDiceSeatState(int32_t state)
{
    return state >= kDiceSeatFree && state <= kDiceSeatPlaying;
}
// Rows 6 and 14 to 16 are sums the card keeps; every other row is chosen once per game.
constexpr bool IsChoosableRow(int row)
{
    return (row >= kDiceRowOnes && row <= kDiceRowSixes) ||
           (row >= kDiceRowThreeOfAKind && row <= kDiceRowFiveOfAKind);
}
