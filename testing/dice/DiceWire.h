#pragma once
// Five-dice messages as a test plays a seat through zxmember: each message is the game id 33002,
// the type and the payload's words, little-endian; and the scores a player writes, counted from
// the rules' table. Written apart from the game's code, so that a fault the game shares between
// its writer and reader cannot hide.
//
//     gamer.Step("send " + leader + " 0 " + zxserver::hexText(dicewire::Message(2000, {2, 1, 2, 3, 4, 5})));

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dicewire {

inline constexpr int32_t kGameId = 33002;

// Header and payload words as bytes.
std::string Message(int32_t type, std::initializer_list<int32_t> words);
std::string Message(int32_t type, const std::vector<int32_t>& words);

struct Heard
{
    int32_t type = 0;
    std::vector<int32_t> words;
};
// A five-dice message's type and payload words; nothing for another game's, a short one or one
// with a partial word.
std::optional<Heard> Read(std::string_view bytes);

// Five faces 1 to 6 (held dice as their face).
using Faces = std::array<int, 5>;

// The value written into a chosen row (0-5, 7-13) for the faces.
int32_t RowValue(int row, const Faces& faces);

// A column of 17 cells with its upper-bonus mark, as the player's card keeps it.
struct Column
{
    std::array<int32_t, 17> cells{-1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0};
    bool upperBonus = false;

    // Writes the row's value and the bonuses the rules give: 35 once when the upper rows reach 63,
    // 100 for each later five of a kind when row 13 holds more than 0.
    void Choose(int row, const Faces& faces);
};

} // namespace dicewire
