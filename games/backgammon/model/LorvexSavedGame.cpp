/*
 * Stores a running game as a file of words and loads it again, and turns a game round to the other
 * side's view. Storing writes the words and replaces the file; loading reads the file and passes
 * its bytes through the checking reader. Mirroring is a separate step that neither does, so the
 * caller applies it for a side-1 owner.
 */
#include "games/backgammon/model/LorvexSavedGame.h"

#include "games/backgammon/model/LorvexMessages.h"
#include "platform/base/AtomicFile.h"

#include <cerrno>

namespace {

// The board location that file location L of a mirrored game comes from.
int MirrorOf(int location)
{
    // Point 5 pairs with 18, and the XOR swaps 24 with 25, 26 with 27 and 28 with 29. The mapping
    // is its own inverse, so mirroring twice gives the game back.
    return IsLorvexPoint(location) ? kLorvexPoints - 1 - location : location ^ 1;
}

} // namespace

LorvexSavedGame MirroredSavedGame(const LorvexSavedGame& game)
{
    LorvexSavedGame mirrored = game;
    mirrored.sideToMove = game.sideToMove == 0 ? 1 : 0;
    for (int location = 0; location < kLorvexLocations; ++location) {
        const int from = MirrorOf(location);
        // The sign names the side, so it flips: -3 on point 5 becomes +3 on point 18. Identities
        // carry no sign and move unchanged.
        mirrored.position.counts[size_t(location)] = -game.position.counts[size_t(from)];
        mirrored.position.stacks[size_t(location)] = game.position.stacks[size_t(from)];
    }
    return mirrored;
}

std::vector<uint8_t> WriteLorvexSavedGame(const LorvexSavedGame& game)
{
    // The reader takes the words in this same order. A full game has 2 + 60 + 5 words, 268 bytes.
    std::vector<int32_t> words{kLorvexSavedGameFormat, game.sideToMove};
    AppendPositionWords(words, game.position);
    words.insert(words.end(), {game.die1, game.die2, game.uses1, game.uses2, game.doubletState});
    return LorvexWordBytes(words);
}

std::optional<LorvexSavedGame> ReadLorvexSavedGame(std::span<const uint8_t> bytes)
{
    win::ByteReader reader(bytes);
    LorvexSavedGame game;
    const int32_t format = int32_t(reader.u32());
    game.sideToMove = int32_t(reader.u32());
    // ReadPosition comes last in the chain because it moves the reader on to the dice words.
    if (!reader.ok() || (format != 0 && format != 1) || !IsLorvexSide(game.sideToMove) ||
        !ReadPosition(reader, game.position))
        return std::nullopt;
    for (int32_t* word : {&game.die1, &game.die2, &game.uses1, &game.uses2, &game.doubletState})
        *word = int32_t(reader.u32());
    if (!reader.ok() || !IsLorvexDie(game.die1) || !IsLorvexDie(game.die2) || !IsLorvexUses(game.uses1) ||
        !IsLorvexUses(game.uses2) || !IsLorvexDoubletState(game.doubletState))
        return std::nullopt;
    // Uses left on either die need both dice rolled.
    if ((game.uses1 > 0 || game.uses2 > 0) && (game.die1 == 0 || game.die2 == 0))
        return std::nullopt;
    return game;
}

bool StoreLorvexSavedGame(const std::string& path, const LorvexSavedGame& game)
{
    const std::vector<uint8_t> bytes = WriteLorvexSavedGame(game);
    return win::files::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   0600);
}

LorvexSavedGameLoad LoadLorvexSavedGame(const std::string& path, LorvexSavedGame& game)
{
    std::string bytes;
    // errno is looked at straight after the failed read, before another call can change it. A file
    // that exists but cannot be read counts as refused.
    if (!win::files::ReadFile(path, bytes))
        return errno == ENOENT ? LorvexSavedGameLoad::None : LorvexSavedGameLoad::Refused;
    const std::optional<LorvexSavedGame> read =
        ReadLorvexSavedGame(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!read)
        return LorvexSavedGameLoad::Refused;
    // The caller's game is overwritten only here, so it stays as it was on None and Refused.
    game = *read;
    return LorvexSavedGameLoad::Loaded;
}
