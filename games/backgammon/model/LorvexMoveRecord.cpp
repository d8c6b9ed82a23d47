/*
 * Converts a move record to its 60 bytes and back. Both directions go by position in the word
 * list, so the struct's field order, the list in Words and the reader's initialiser must change
 * together. The reader checks ranges only and does not ask whether the move obeys the rules.
 */
#include "games/backgammon/model/LorvexMoveRecord.h"

#include "games/backgammon/model/LorvexCodes.h"
#include "games/backgammon/model/LorvexMessages.h"
#include "platform/base/ByteReader.h"

namespace {

// A count that can be written into a stack: its magnitude a slot, 1 to 15.
bool IsSlotCount(int32_t count)
{
    // Zero is refused because a count used as a slot must name a piece.
    return count != 0 && count >= -kLorvexPiecesPerSide && count <= kLorvexPiecesPerSide;
}

bool IsCount(int32_t count)
{
    return count == 0 || IsSlotCount(count);
}

std::array<int32_t, kLorvexMoveWords> Words(const LorvexMoveRecord& r)
{
    return {r.side,          r.from,           r.to,          r.fromCountBefore,
            r.toCountAfter,  r.hitSign,        r.hitBar,      r.hitBarCountAfter,
            r.movedIdentity, r.bottomIdentity, r.kind,        r.end,
            r.uses1,         r.uses2,          r.doubletState};
}

} // namespace

std::array<uint8_t, kLorvexMoveBytes> WriteLorvexMoveRecord(const LorvexMoveRecord& record)
{
    std::array<uint8_t, kLorvexMoveBytes> bytes{};
    size_t at = 0;
    // Low byte first: a count of -2 goes out as FE FF FF FF.
    for (int32_t word : Words(record))
        for (int shift = 0; shift < 32; shift += 8)
            bytes[at++] = uint8_t(uint32_t(word) >> shift);
    return bytes;
}

std::optional<LorvexMoveRecord> ReadLorvexMoveRecord(std::span<const uint8_t> payload)
{
    win::ByteReader reader(payload);
    std::array<int32_t, kLorvexMoveWords> w{};
    for (auto& word : w)
        word = int32_t(reader.u32());
    if (!reader.ok())
        return std::nullopt;
    const LorvexMoveRecord r{w[0], w[1], w[2],  w[3],  w[4],  w[5],  w[6], w[7],
                             w[8], w[9], w[10], w[11], w[12], w[13], w[14]};
    const bool hit = r.kind == kLorvexHitMove;
    // The from count may be 0, but the to count may not: the moved piece stands there after the
    // move.
    if ((r.kind != kLorvexPlainMove && !hit) || !IsLorvexLocation(r.from) || !IsLorvexLocation(r.to) ||
        !IsCount(r.fromCountBefore) || !IsSlotCount(r.toCountAfter) || !IsLorvexIdentity(r.movedIdentity))
        return std::nullopt;
    if (!IsLorvexSide(r.side) || r.end < kLorvexMoverGoesOn || r.end > kLorvexTripleGame || !IsLorvexUses(r.uses1) ||
        !IsLorvexUses(r.uses2) || !IsLorvexDoubletState(r.doubletState))
        return std::nullopt;
    // These three words matter only on a hit. On a plain move they come through as sent, so use
    // them as indexes only when the kind is a hit.
    if (hit && ((r.hitBar != kLorvexBar0 && r.hitBar != kLorvexBar1) || !IsSlotCount(r.hitBarCountAfter) ||
                !IsLorvexIdentity(r.bottomIdentity)))
        return std::nullopt;
    return r;
}
