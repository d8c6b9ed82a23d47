#pragma once
// The move record of a move request and dispatch: 15 little-endian 32-bit words, applied by every
// member with absolute counts so that applying it twice is harmless.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct LorvexMoveRecord
{
    int32_t side = 0;             // word 0: the mover's side
    int32_t from = 0;             // 1
    int32_t to = 0;               // 2
    int32_t fromCountBefore = 0;  // 3
    int32_t toCountAfter = 0;     // 4
    int32_t hitSign = 0;          // 5: sign of an opposing piece sent to the bar
    int32_t hitBar = 0;           // 6: that bar's location
    int32_t hitBarCountAfter = 0; // 7
    int32_t movedIdentity = 0;    // 8: the top piece of the from location
    int32_t bottomIdentity = 0;   // 9: the bottom piece of the to location, the hit piece on a hit
    int32_t kind = 0;             // 10: LorvexMoveKind, plain or hit
    int32_t end = 0;              // 11: LorvexMoveEnd
    int32_t uses1 = 0;            // 12: uses left of die 1 after the move
    int32_t uses2 = 0;            // 13
    int32_t doubletState = 0;     // 14

    bool operator==(const LorvexMoveRecord&) const = default;
};

constexpr size_t kLorvexMoveWords = 15;
constexpr size_t kLorvexMoveBytes = kLorvexMoveWords * 4;

std::array<uint8_t, kLorvexMoveBytes> WriteLorvexMoveRecord(const LorvexMoveRecord& record);

// A payload shorter than 60 bytes, or a record whose side, locations, counts, identities, kind,
// end, uses or doublet state lie outside what a control sends gives nothing: a peer's record is applied without a rule check, but it may
// not make the board index outside its 30 locations and 15 stack slots.
std::optional<LorvexMoveRecord> ReadLorvexMoveRecord(std::span<const uint8_t> payload);
