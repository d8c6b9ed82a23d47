/*
 * Packs the full state of a running game into words and reads it back. The position has a variable
 * length and sits between the side to move and the other fields, so it must be read before they
 * can be found. The reader then checks the fields and ties the selection to the position just
 * read.
 */
#include "games/backgammon/model/LorvexStateRecord.h"

#include "games/backgammon/model/LorvexMessages.h"

#include <cstdlib>

std::vector<uint8_t> WriteLorvexStateRecord(const LorvexStateRecord& s)
{
    std::vector<int32_t> words{s.sideToMove};
    AppendPositionWords(words, s.position);
    // The side, 30 counts and these 10 words make the 164 fixed bytes; 30 identities bring a full
    // game to 284.
    words.insert(words.end(), {s.selected, s.selectedCount, s.selectedTop, s.die1, s.die2, s.uses1, s.uses2,
                               s.resumeValue, s.reserved, s.doubletState});
    return LorvexWordBytes(words);
}

std::optional<LorvexStateRecord> ReadLorvexStateRecord(std::span<const uint8_t> payload)
{
    win::ByteReader reader(payload);
    LorvexStateRecord s;
    s.sideToMove = int32_t(reader.u32());
    if (!reader.ok() || !IsLorvexSide(s.sideToMove) || !ReadPosition(reader, s.position))
        return std::nullopt;
    // This order must match the writer's list.
    for (int32_t* word : {&s.selected, &s.selectedCount, &s.selectedTop, &s.die1, &s.die2, &s.uses1, &s.uses2,
                          &s.resumeValue, &s.reserved, &s.doubletState})
        *word = int32_t(reader.u32());
    if (!reader.ok())
        return std::nullopt;
    s.reserved = 0;
    if (!IsLorvexDie(s.die1) || !IsLorvexDie(s.die2) || !IsLorvexUses(s.uses1) || !IsLorvexUses(s.uses2) ||
        !IsLorvexDoubletState(s.doubletState))
        return std::nullopt;
    // A selection names a location that holds pieces; its count and top piece are the board's.
    if (s.selected != kLorvexNoLocation &&
        (!IsLorvexLocation(s.selected) || s.position.counts[size_t(s.selected)] == 0))
        return std::nullopt;
    return s;
}
