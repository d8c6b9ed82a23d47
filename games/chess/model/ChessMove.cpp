#include "games/chess/model/ChessMove.h"

namespace {

bool IsCodeInRecordRange(int32_t code)
{
    return code >= -kChessHighestCode && code <= kChessHighestCode;
}

} // namespace

std::optional<ChessMove> ReadChessMoveRecord(std::span<const int32_t> entries)
{
    if (entries.size() <= kChessMoveCaptured)
        return std::nullopt;
    ChessMove move{entries[kChessMoveFromRow],  entries[kChessMoveFromColumn], entries[kChessMoveToRow],
                   entries[kChessMoveToColumn], entries[kChessMovePiece],      entries[kChessMoveCaptured]};
    if (!IsOnBoard(move.fromRow, move.fromColumn) || !IsOnBoard(move.toRow, move.toColumn) ||
        !IsCodeInRecordRange(move.piece) || !IsCodeInRecordRange(move.captured))
        return std::nullopt;
    return move;
}
