/*
 * Packs a move into its eleven words and unpacks it again, checking on the way in that each field
 * used on the board is in range.
 */
#include "games/checkers/model/CheckersMove.h"

#include "games/checkers/model/CheckersCodes.h"
#include "platform/base/WordRecord.h"

std::array<uint8_t, kCheckersMoveBytes> WriteCheckersMove(const CheckersMove& m)
{
    std::array<uint8_t, kCheckersMoveBytes> bytes{};
    win::WriteWords(bytes, {m.seat, m.fromRow, m.fromColumn, m.toRow, m.toColumn, m.piece, m.end, m.kind,
                            m.capturedRow, m.capturedColumn, m.capturedPiece});
    return bytes;
}

std::optional<CheckersMove> ReadCheckersMove(std::span<const uint8_t> payload)
{
    const auto w = win::ReadWords<11>(payload);
    if (!w)
        return std::nullopt;
    const auto& v = *w;
    // The words fill the struct in the order its fields are declared, so v[5] is the piece;
    // reordering the fields would silently change what is read.
    const CheckersMove m{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
    const bool capture = m.kind == 2;
    if ((m.seat != 0 && m.seat != 1) || !IsDarkSquare(m.fromRow, m.fromColumn) ||
        !IsDarkSquare(m.toRow, m.toColumn) || !IsPieceCode(m.piece) || m.end < kCheckersTurnPasses ||
        m.end > kCheckersGameOver || (m.kind != 1 && !capture))
        return std::nullopt;
    // A plain move keeps whatever its captured fields held, so look at kind before using them.
    if (capture && (!IsDarkSquare(m.capturedRow, m.capturedColumn) || !IsPieceCode(m.capturedPiece)))
        return std::nullopt;
    return m;
}
