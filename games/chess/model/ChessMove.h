#pragma once
// A move as the move record carries it (entries 1 to 6), and the reader that takes it from a
// record's entries: squares on the board and codes within ±12, or nothing.

#include "games/chess/model/ChessCodes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct ChessMove
{
    int fromRow = 0;
    int fromColumn = 0;
    int toRow = 0;
    int toColumn = 0;
    int32_t piece = kChessEmpty;    // the moving piece
    int32_t captured = kChessEmpty; // what stood on the target square; not a pawn taken en passant
};

// Entries of the move record (32-bit integers); entry 0 is the sender's player number.
enum ChessMoveEntry : int
{
    kChessMoveFromRow = 1,
    kChessMoveFromColumn = 2,
    kChessMoveToRow = 3,
    kChessMoveToColumn = 4,
    kChessMovePiece = 5,
    kChessMoveCaptured = 6,
    kChessMoveGivesCheck = 7,
};

// A record that is too short or names a square off the board or a code beyond ±12 gives nothing:
// the board holds exactly 64 squares and a peer's record may not reach outside them.
std::optional<ChessMove> ReadChessMoveRecord(std::span<const int32_t> entries);
// "e2" for row 6, column 4, as players write a square.
std::string ChessSquareName(int row, int column);
