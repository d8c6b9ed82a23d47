/*
 * Converts a saved game to and from a fixed run of words and keeps that run in a file. Storing
 * serialises the game and replaces the file; loading reads the file, has the reader check it, and
 * only then assigns the caller's game. The word order stands once in the writer and once in the
 * reader, so a change to one needs the same change in the other, and in the size constant if a
 * field is added.
 */
#include "games/dice/model/DiceSavedGame.h"

#include "games/dice/model/DiceRecords.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Trace.h"

#include <algorithm>
#include <cstdio>

namespace {

// 85 words: the format, 4 seat states, 6 single fields, 5 dice, 4 columns of 17 cells (68) and the
// game number.
constexpr size_t kWords = kDiceSavedGameSize / 4;

bool IsFlag(int32_t value)
{
    return value == 0 || value == 1;
}

} // namespace

std::vector<uint8_t> WriteSavedGame(const DiceSavedGame& game)
{
    std::vector<int32_t> words{kDiceSavedGameFormat};
    words.insert(words.end(), game.seatStates.begin(), game.seatStates.end());
    words.insert(words.end(), {game.rollCount, game.ownTurn, game.upperBonus, game.currentPlayer,
                               game.roundsCompleted, game.serviceStarted});
    words.insert(words.end(), game.dice.begin(), game.dice.end());
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        words.insert(words.end(), game.card.Column(seat).begin(), game.card.Column(seat).end());
    words.push_back(game.gameNumber);
    return WriteWords(words);
}

std::optional<DiceSavedGame> ReadSavedGame(std::span<const uint8_t> bytes)
{
    if (bytes.size() != kDiceSavedGameSize)
        return std::nullopt;
    // The exact size check above is what allows the result to be used untested: 340 bytes hold all
    // 85 words.
    const std::vector<int32_t> words = *ReadWords(bytes, kWords);
    auto at = words.begin();
    const int32_t format = *at++;
    DiceSavedGame game;
    std::copy_n(at, kDicePlayerSeats, game.seatStates.begin());
    at += kDicePlayerSeats;
    game.rollCount = *at++;
    game.ownTurn = *at++;
    game.upperBonus = *at++;
    game.currentPlayer = *at++;
    game.roundsCompleted = *at++;
    game.serviceStarted = *at++;
    std::copy_n(at, kDiceCount, game.dice.begin());
    at += kDiceCount;
    for (int seat = 0; seat < kDicePlayerSeats; ++seat, at += kDiceRows)
        std::copy_n(at, kDiceRows, game.card.Column(seat).begin());
    game.gameNumber = *at;
    const bool valid = format == kDiceSavedGameFormat &&
                       std::all_of(game.seatStates.begin(), game.seatStates.end(), IsDiceSeatState) &&
                       (game.currentPlayer == kDiceNoSeat || IsDicePlayerSeat(game.currentPlayer)) &&
                       game.roundsCompleted >= 0 && game.roundsCompleted <= kDiceRounds &&
                       IsFlag(game.ownTurn) && IsFlag(game.upperBonus) && IsFlag(game.serviceStarted) &&
                       std::all_of(game.dice.begin(), game.dice.end(), IsDiceValue) && game.gameNumber >= 1;
    if (!valid)
        return std::nullopt;
    return game;
}

bool StoreSavedGame(const std::string& path, const DiceSavedGame& game)
{
    const std::vector<uint8_t> bytes = WriteSavedGame(game);
    return win::files::ReplaceFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600);
}

DiceSavedGameLoad LoadSavedGame(const std::string& path, DiceSavedGame& game)
{
    std::string bytes;
    // Any failed read counts as no saved game and leaves the file alone; only contents that were
    // read and refused are deleted.
    if (!win::files::ReadFile(path, bytes))
        return DiceSavedGameLoad::None;
    const auto read = ReadSavedGame(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!read) {
        // A file that is not ours in full would restore a card nobody played: it goes.
        std::remove(path.c_str());
        win::trace::Write("pexgm: saved game refused and deleted: " + path);
        return DiceSavedGameLoad::Refused;
    }
    // Reached only with an accepted game; on the other two results the caller's object keeps what
    // it had.
    game = *read;
    return DiceSavedGameLoad::Loaded;
}
