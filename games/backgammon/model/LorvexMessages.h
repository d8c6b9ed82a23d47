#pragma once
// The game messages of the backgammon variant between the members' controls, and the small
// records they carry: little-endian 32-bit words. Every reader takes a payload at least as long
// as its record (longer ones are read up to the record) and gives nothing when a word lies outside
// what a member's control can send: a peer's record never indexes the board unchecked.

#include "games/backgammon/model/LorvexCodes.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

enum LorvexMessageType : uint32_t
{
    kLorvexSelectRequest = 2000,
    kLorvexSelectDispatch = 2001,
    kLorvexDeselectRequest = 2002,
    kLorvexDeselectDispatch = 2003,
    kLorvexMoveRequest = 2004,
    kLorvexMoveDispatch = 2005,
    kLorvexRollRequest = 2006,
    kLorvexRollDispatch = 2007,
    kLorvexPassRequest = 2008,
    kLorvexTurnDispatch = 2009,
    kLorvexStopRequest = 2010,
    kLorvexStopDispatch = 2011,
};

constexpr bool IsLorvexGameMessage(uint32_t type)
{
    return type >= kLorvexSelectRequest && type <= kLorvexStopDispatch;
}

// 2000 to 2003: the side of the player and the location it (de)selects.
struct LorvexSelection
{
    int32_t side = 0;
    int32_t location = 0;
};

// 2006 and 2007: the roller's side, the dice and the doublet state after the roll.
struct LorvexRollRecord
{
    int32_t side = 0;
    int32_t die1 = 0;
    int32_t die2 = 0;
    int32_t doubletState = 0;
};

constexpr size_t kLorvexSelectionBytes = 8;
constexpr size_t kLorvexRollBytes = 16;
constexpr size_t kLorvexTurnBytes = 4;

std::vector<uint8_t> WriteLorvexWords(std::initializer_list<int32_t> words);

std::optional<LorvexSelection> ReadLorvexSelection(std::span<const uint8_t> payload);
std::optional<LorvexRollRecord> ReadLorvexRoll(std::span<const uint8_t> payload);
// 2009: the side to move, 0 or 1.
std::optional<int32_t> ReadLorvexTurn(std::span<const uint8_t> payload);

constexpr bool IsLorvexSide(int32_t side)
{
    return side == 0 || side == 1;
}
constexpr bool IsLorvexDie(int32_t die)
{
    return die >= 0 && die <= 6;
}
constexpr bool IsLorvexUses(int32_t uses)
{
    return uses >= 0 && uses <= 2;
}
constexpr bool IsLorvexDoubletState(int32_t state)
{
    return state >= kLorvexNoDoublet && state <= kLorvexChosenDoubletPlaying;
}
