/*
 * Checks a move record's squares and codes before they can serve as indexes, and names squares
 * with ranks counted down from 8.
 */
#include "games/chess/model/ChessMove.h"

std::optional<ChessMove> ReadChessMoveRecord(std::span<const int32_t> entries)
{
    // Entry 6 is the last one read, so seven entries are enough.
    if (entries.size() <= kChessMoveCaptured)
        return std::nullopt;
    ChessMove move{entries[kChessMoveFromRow],  entries[kChessMoveFromColumn], entries[kChessMoveToRow],
                   entries[kChessMoveToColumn], entries[kChessMovePiece],      entries[kChessMoveCaptured]};
    if (!IsOnBoard(move.fromRow, move.fromColumn) || !IsOnBoard(move.toRow, move.toColumn) ||
        !IsStorableCode(move.piece) || !IsStorableCode(move.captured))
        return std::nullopt;
    return move;
}

std::string ChessSquareName(int row, int column)
{
    return {char('a' + column), char('8' - row)};
}
