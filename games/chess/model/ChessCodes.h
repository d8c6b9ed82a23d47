#pragma once
// The chess board's codes: squares, piece codes and the two sides. Row 0 is black's back rank,
// row 7 white's; column 0 is the a-file. Odd codes are white, even codes black, 0 an empty
// square; the one lifted piece is stored negative.

#include "games/framework/EightByEightBoard.h"

#include <cstdint>

constexpr int kChessRows = kEightByEightRows;
constexpr int kChessColumns = kEightByEightColumns;
constexpr int kChessSquares = kChessRows * kChessColumns;

constexpr int32_t kChessEmpty = 0;
constexpr int32_t kChessWhiteKing = 1;
constexpr int32_t kChessBlackKing = 2;
constexpr int32_t kChessWhiteQueen = 3;
constexpr int32_t kChessBlackQueen = 4;
constexpr int32_t kChessWhiteRook = 5;
constexpr int32_t kChessBlackRook = 6;
constexpr int32_t kChessWhiteKnight = 7;
constexpr int32_t kChessBlackKnight = 8;
constexpr int32_t kChessWhiteBishop = 9;
constexpr int32_t kChessBlackBishop = 10;
constexpr int32_t kChessWhitePawn = 11;
constexpr int32_t kChessBlackPawn = 12;
constexpr int32_t kChessHighestCode = 12;

// The rows where each side's pieces stand at the start and where the other side's pawns promote.
constexpr int kChessBlackBackRow = 0;
constexpr int kChessWhiteBackRow = 7;

// Player 0 (seat 1) plays white, player 1 (seat 2) black.
enum class ChessSide : int
{
    White = 0,
    Black = 1,
};

constexpr ChessSide OtherSide(ChessSide side)
{
    return side == ChessSide::White ? ChessSide::Black : ChessSide::White;
}

// A lifted piece counts for its side too: the test reads the absolute code.
constexpr bool IsCodeOfSide(ChessSide side, int32_t code)
{
    int32_t a = AbsCode(code);
    return a != kChessEmpty && (a % 2 == 1) == (side == ChessSide::White);
}

constexpr bool IsValidPieceCode(int32_t code)
{
    return code >= 1 && code <= kChessHighestCode;
}

// What a square may hold: a code, negative for the lifted piece, or 0.
constexpr bool IsStorableCode(int32_t code)
{
    return code >= -kChessHighestCode && code <= kChessHighestCode;
}

// A pawn's move to the other side's back row, where it promotes.
constexpr bool IsChessPromotionMove(int32_t piece, int toRow)
{
    return (piece == kChessWhitePawn && toRow == kChessBlackBackRow) ||
           (piece == kChessBlackPawn && toRow == kChessWhiteBackRow);
}

// The promotion dialog's choices and the code the new piece gets: 2 × choice + 1 on the white
// side, 2 × choice + 2 on the black side.
enum class ChessPromotionChoice : int
{
    Queen = 1,
    Rook = 2,
    Knight = 3,
    Bishop = 4,
};

constexpr int32_t PromotionCode(ChessPromotionChoice choice, ChessSide side)
{
    return 2 * static_cast<int32_t>(choice) + (side == ChessSide::White ? 1 : 2);
}
