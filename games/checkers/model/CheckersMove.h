#pragma once
// The move record: eleven 32-bit words in the machine's (little-endian) order, 44 bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

enum CheckersMoveEnd : int32_t
{
    kCheckersTurnPasses = 0,
    kCheckersSequenceContinues = 1,
    kCheckersGameOver = 2,
};

struct CheckersMove
{
    int32_t seat = 0;
    int32_t fromRow = 0;
    int32_t fromColumn = 0;
    int32_t toRow = 0;
    int32_t toColumn = 0;
    int32_t piece = 0; // as picked, positive
    int32_t end = kCheckersTurnPasses;
    int32_t kind = 1; // CheckersMoveKind: plain move or capture
    int32_t capturedRow = 0;
    int32_t capturedColumn = 0;
    int32_t capturedPiece = 0;
    bool operator==(const CheckersMove&) const = default;
};

constexpr size_t kCheckersMoveBytes = 44;

std::array<uint8_t, kCheckersMoveBytes> WriteCheckersMove(const CheckersMove& move);
// Shorter payloads give nothing and longer ones are read up to the record; so do a seat other
// than 0 or 1, squares off the dark squares, piece codes outside 1-4, end outside 0-2 and kind
// other than 1 or 2 (the captured fields are checked only for a capture): a received move is
// applied without a rule check, but it may not write outside the board or leave a code there
// that no piece has.
std::optional<CheckersMove> ReadCheckersMove(std::span<const uint8_t> payload);
