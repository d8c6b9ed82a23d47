#pragma once
// The chess rules model of a member's chess control: the board, the rule state, the movement
// rules with castling, en passant and promotion, the self-check test, check and the test for a
// side without a legal move, and how a move changes the board. It draws nothing: every write
// with display goes to the board through IChessBoardDisplay.
//
// Rule queries name the side they are asked for; the local side (white with the white-side
// flag, which seat 1 and observers have) is the side a control asks for its own moves.
//
//     CChessModel model(&board, /*whiteSide=*/true);
//     model.SetInitialPosition();
//     if (model.CanMove(ChessSide::White, code, r1, c1, r2, c2, false) &&
//         !model.LeavesKingInCheck(ChessSide::White, r1, c1, r2, c2)) ...

#include "games/chess/model/ChessCaptureCounters.h"
#include "games/chess/model/ChessCodes.h"
#include "games/chess/model/ChessMove.h"
#include "games/chess/model/IChessBoardDisplay.h"

#include <array>
#include <cstdint>
#include <optional>

struct ChessSquare
{
    int row = -1;
    int column = -1;
    bool operator==(const ChessSquare&) const = default;
};

constexpr ChessSquare kChessNoSquare{-1, -1};

// A side's castling flags: set once its king or that rook has moved (or the rook was captured on
// its corner); cleared only by a new game.
struct ChessCastlingFlags
{
    bool kingMoved = false;
    bool kingSideRookMoved = false;  // column 7
    bool queenSideRookMoved = false; // column 0
    bool operator==(const ChessCastlingFlags&) const = default;
};

class CChessModel
{
public:
    // The display is the board's and must outlive the model (copies share it).
    explicit CChessModel(IChessBoardDisplay* display, bool whiteSide = true);

    bool IsWhiteSide() const { return m_whiteSide; }
    void SetWhiteSide(bool whiteSide);
    ChessSide LocalSide() const { return m_whiteSide ? ChessSide::White : ChessSide::Black; }
    // CGame::IsOwnSide: the code (lifted or not) belongs to the local side.
    bool IsOwnSide(int32_t code) const { return IsCodeOfSide(LocalSide(), code); }

    int32_t Square(int row, int column) const { return m_board[row * kChessColumns + column]; }

    void SetInitialPosition();
    void SetSquare(int row, int column, int32_t code, bool display);
    void LiftPiece(int row, int column, int32_t code);
    void PutBackPiece(int row, int column, int32_t code);

    // The movement rules for `side`; forAttack skips the test for an own piece on the target and
    // castling, to ask whether the target square is attacked.
    int CanMove(ChessSide side, int32_t code, int r1, int c1, int r2, int c2, bool forAttack);
    // 1 when the move would leave the king of `side` attacked.
    int LeavesKingInCheck(ChessSide side, int r1, int c1, int r2, int c2);
    // 1 when a piece of `side` attacks the other side's king.
    int GivesCheck(ChessSide side);
    // 1 when `side` has a legal move, 2 when it has none.
    int HasLegalMove(ChessSide side);

    int IsRowPathClear(int row, int fromColumn, int toColumn) const;
    int IsColumnPathClear(int column, int fromRow, int toRow) const;
    int IsDiagonalPathClear(int fromRow, int fromColumn, int toRow, int toColumn) const;

    // Applies a move record; the gives-check flag when the local player moves (inputFlag), without
    // display, and the move captured on its target or leaves no promotion pending; else 0.
    int ApplyMove(const ChessMove& move, bool display, bool inputFlag);
    void AnimateCapture(int fromRow, int fromColumn, int captureRow, int captureColumn, int32_t capturedCode);
    // The capture animation's completion (tag 1): both squares shown from the board again, and the
    // pending promotion's dialog.
    void OnCaptureAnimationDone(const ChessCapture& capture);

    ChessSquare KingSquare(ChessSide side) const { return m_kingSquares[static_cast<int>(side)]; }
    ChessSquare OwnKingSquare() const { return KingSquare(LocalSide()); }
    ChessSquare OpponentKingSquare() const { return KingSquare(OtherSide(LocalSide())); }

    const ChessCastlingFlags& CastlingFlags(ChessSide side) const
    {
        return m_castling[static_cast<int>(side)];
    }
    void SetCastlingFlags(ChessSide side, const ChessCastlingFlags& flags);

    ChessSquare EnPassantSquare() const { return m_enPassant; }
    void SetEnPassantSquare(ChessSquare square) { m_enPassant = square; }

    int32_t LiftedCode() const { return m_liftedCode; }
    ChessSquare LiftedSquare() const { return m_liftedSquare; }

    // Set before the local player's move brings a pawn to its last row; cleared when the
    // promotion dialog opens.
    void SetPromotionPending(int row, int column) { m_promotion = ChessSquare{row, column}; }
    std::optional<ChessSquare> PromotionPending() const;

    const ChessCaptureCounters& CaptureCounters() const { return m_captures; }

private:
    int32_t& At(int row, int column) { return m_board[row * kChessColumns + column]; }
    int IsStepPathClear(int fromRow, int fromColumn, int toRow, int toColumn) const;
    int CanCastle(ChessSide side, int r1, int c1, int c2);
    bool IsAttacked(ChessSide side, ChessSquare square);
    void NoteCastlingRights(const ChessMove& move, int32_t piece, int32_t captured);
    void OpenPendingPromotion();

    IChessBoardDisplay* m_display;
    bool m_whiteSide;
    std::array<int32_t, kChessSquares> m_board{};
    std::array<ChessSquare, 2> m_kingSquares{};
    std::array<ChessCastlingFlags, 2> m_castling{};
    ChessSquare m_enPassant = kChessNoSquare;
    int32_t m_liftedCode = 0;
    ChessSquare m_liftedSquare = kChessNoSquare;
    ChessSquare m_promotion = kChessNoSquare;
    ChessCaptureCounters m_captures;
};
