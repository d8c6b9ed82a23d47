// CChessModel: the movement rules, the path tests, the self-check test, check and the test for a
// side without a legal move.

#include "games/chess/model/CChessModel.h"

#include "platform/base/Trace.h"

#include <algorithm>
#include <cstdlib>

namespace {

// These are the columns the king lands on, not the rook's.
constexpr int kQueenSideCastleColumn = 2;
constexpr int kKingSideCastleColumn = 6;

} // namespace

// The squares strictly between the two ends, stepped from the first end; counting the steps keeps
// ends that are not on one line from leaving the board.
int CChessModel::IsStepPathClear(int fromRow, int fromColumn, int toRow, int toColumn) const
{
    const int rowStep = toRow > fromRow ? 1 : toRow < fromRow ? -1 : 0;
    const int columnStep = toColumn > fromColumn ? 1 : toColumn < fromColumn ? -1 : 0;
    // Ends next to each other give 0 and are clear. From (7, 0) to (7, 3) the count is 2, for
    // columns 1 and 2.
    int between = std::max(std::abs(toRow - fromRow), std::abs(toColumn - fromColumn)) - 1;
    // Ends that are not on one diagonal use the shorter distance: (0, 0) to (2, 5) tests only (1,
    // 1), and the walk stays between the two ends.
    if (rowStep != 0 && columnStep != 0)
        between = std::min(std::abs(toRow - fromRow), std::abs(toColumn - fromColumn)) - 1;
    for (int row = fromRow + rowStep, column = fromColumn + columnStep; between > 0;
         row += rowStep, column += columnStep, --between)
        if (Square(row, column) != kChessEmpty)
            return 0;
    return 1;
}

int CChessModel::IsRowPathClear(int row, int fromColumn, int toColumn) const
{
    return IsStepPathClear(row, fromColumn, row, toColumn);
}

int CChessModel::IsColumnPathClear(int column, int fromRow, int toRow) const
{
    return IsStepPathClear(fromRow, column, toRow, column);
}

int CChessModel::IsDiagonalPathClear(int fromRow, int fromColumn, int toRow, int toColumn) const
{
    return IsStepPathClear(fromRow, fromColumn, toRow, toColumn);
}

// Answers by movement alone; whether the own king is left attacked is for LeavesKingInCheck. The
// code must be positive, so callers pass AbsCode, and both squares must be on the board because
// Square does not check them.
int CChessModel::CanMove(ChessSide side, int32_t code, int r1, int c1, int r2, int c2, bool forAttack)
{
    if (r1 == r2 && c1 == c2)
        return 0;
    const int32_t t = Square(r2, c2);
    if (t != kChessEmpty && IsCodeOfSide(side, t) && !forAttack)
        return 0;
    const int dr = r1 - r2, dc = c1 - c2;
    const int adr = std::abs(dr), adc = std::abs(dc);
    switch (code) {
    case kChessWhiteQueen:
    case kChessBlackQueen:
        if ((r1 == r2 && IsRowPathClear(r1, c1, c2)) || (c1 == c2 && IsColumnPathClear(c1, r1, r2)))
            return 1;
        // A queen that has no clear straight line may still move as a bishop.
        [[fallthrough]];
    case kChessWhiteBishop:
    case kChessBlackBishop:
        return adr == adc && IsDiagonalPathClear(r1, c1, r2, c2);
    case kChessWhiteRook:
    case kChessBlackRook:
        return (r1 == r2 && IsRowPathClear(r1, c1, c2)) || (c1 == c2 && IsColumnPathClear(c1, r1, r2));
    case kChessWhiteKnight:
    case kChessBlackKnight:
        return (adr == 2 && adc == 1) || (adr == 1 && adc == 2);
    case kChessWhitePawn:
        // White's pawns move towards row 0. The double step from row 6 to row 4 also needs row 5
        // empty, and a piece on the target stops either step.
        if (t == kChessEmpty && c1 == c2 &&
            (r1 == r2 + 1 || (r1 == 6 && r2 == 4 && Square(5, c1) == kChessEmpty)))
            return 1;
        // A diagonal step needs something to take, so an empty square counts as a pawn's target
        // only when it is the en passant square.
        return (t != kChessEmpty || ChessSquare{r2, c2} == m_enPassant) && adc == 1 && r1 == r2 + 1;
    case kChessBlackPawn:
        if (t == kChessEmpty && c1 == c2 &&
            (r1 == r2 - 1 || (r1 == 1 && r2 == 3 && Square(2, c1) == kChessEmpty)))
            return 1;
        return (t != kChessEmpty || ChessSquare{r2, c2} == m_enPassant) && adc == 1 && r1 == r2 - 1;
    case kChessWhiteKing:
    case kChessBlackKing:
        if (adr < 2 && adc < 2)
            return 1;
        // An attack scan asks with the other side's king: castling has no meaning there.
        if (forAttack || r1 != r2)
            return 0;
        return CanCastle(side, r1, c1, c2);
    default:
        win::trace::Write("CChessModel::CanMove: Invalid piece ID !");
        m_display->InvalidPieceId();
        return 0;
    }
}

// The king may not castle out of, through or into check. The test does not recurse without end:
// LeavesKingInCheck scans with forAttack set, and CanMove then returns before it gets to castling.
int CChessModel::CanCastle(ChessSide side, int r1, int c1, int c2)
{
    const ChessCastlingFlags& flags = m_castling[static_cast<int>(side)];
    if (flags.kingMoved)
        return 0;
    auto safeThrough = [&](std::initializer_list<int> columns) {
        // Column 4 is the king's own square, so that pass asks whether it is in check now.
        for (int k : columns)
            if (LeavesKingInCheck(side, r1, c1, r1, k))
                return false;
        return true;
    };
    if (c2 == kQueenSideCastleColumn) {
        // Column 1 must be empty for the rook to pass but may be attacked, so it is missing from
        // the tested columns. The rook must really stand on its corner, whatever the flag says.
        if (!flags.queenSideRookMoved && Square(r1, 1) == kChessEmpty && Square(r1, 2) == kChessEmpty &&
            Square(r1, 3) == kChessEmpty &&
            ((r1 == kChessBlackBackRow && Square(0, 0) == kChessBlackRook) ||
             (r1 == kChessWhiteBackRow && Square(7, 0) == kChessWhiteRook)) &&
            safeThrough({4, 3, 2}))
            return 1;
    } else if (c2 == kKingSideCastleColumn) {
        if (!flags.kingSideRookMoved && Square(r1, 5) == kChessEmpty && Square(r1, 6) == kChessEmpty &&
            ((r1 == kChessBlackBackRow && Square(0, 7) == kChessBlackRook) ||
             (r1 == kChessWhiteBackRow && Square(7, 7) == kChessWhiteRook)) &&
            safeThrough({4, 5, 6}))
            return 1;
    }
    return 0;
}

// Here `side` is the one under attack; the other side's pieces are tried one by one against the
// square.
bool CChessModel::IsAttacked(ChessSide side, ChessSquare square)
{
    // A board without that side's king (a peer's bad state record) has nothing to attack.
    if (!IsOnBoard(square.row, square.column))
        return false;
    const ChessSide attacker = OtherSide(side);
    for (int i = 0; i < kChessSquares; ++i) {
        const int32_t code = m_board[i];
        // Empty squares are skipped first, since CanMove would report code 0 as an invalid piece.
        if (code != kChessEmpty && !IsCodeOfSide(side, code) &&
            CanMove(attacker, AbsCode(code), i / kChessColumns, i % kChessColumns, square.row, square.column,
                    true))
            return true;
    }
    return false;
}

// Plays the move on the real board, asks whether the king is attacked and puts everything back
// before returning. The writes go through At, not SetSquare, so the display and the tracked king
// squares do not notice. It does not ask whether the piece may move that way.
int CChessModel::LeavesKingInCheck(ChessSide side, int r1, int c1, int r2, int c2)
{
    const int32_t v = Square(r1, c1);
    const int32_t piece = AbsCode(v);
    // A moving king is looked for on its target, because the tracked square still names the old
    // one.
    const ChessSquare king =
        piece == kChessWhiteKing || piece == kChessBlackKing ? ChessSquare{r2, c2} : KingSquare(side);
    const int32_t target = Square(r2, c2);
    At(r1, c1) = kChessEmpty;
    // A king has to stand on the tested square: in CanMove a pawn's diagonal step needs an
    // occupied target. The target was read before the origin was cleared, so a move onto its own
    // square, as castling asks for, works too.
    At(r2, c2) = piece;
    // The pawn taken en passant leaves its square too; the moving pawn may be the lifted one.
    const bool enPassant =
        (piece == kChessWhitePawn || piece == kChessBlackPawn) && ChessSquare{r2, c2} == m_enPassant;
    int32_t taken = kChessEmpty;
    if (enPassant) {
        taken = Square(r1, c2);
        // With both pawns off the row, a rook or queen along it may reach the king, so the taken
        // pawn must be gone before the scan.
        At(r1, c2) = kChessEmpty;
    }
    const bool attacked = IsAttacked(side, king);
    if (enPassant)
        At(r1, c2) = taken;
    At(r2, c2) = target;
    // Restores the value as read, with its sign, so a lifted piece stays lifted.
    At(r1, c1) = v;
    return attacked ? 1 : 0;
}

// Uses the tracked square of the other king, so it is meant to run after the move is on the board.
int CChessModel::GivesCheck(ChessSide side)
{
    const ChessSquare king = KingSquare(OtherSide(side));
    if (!IsOnBoard(king.row, king.column))
        return 0;
    for (int i = 0; i < kChessSquares; ++i) {
        const int32_t code = m_board[i];
        if (IsCodeOfSide(side, code) &&
            CanMove(side, AbsCode(code), i / kChessColumns, i % kChessColumns, king.row, king.column, false))
            return 1;
    }
    return 0;
}

// Both answers are nonzero, so compare with 1 or 2 instead of testing for true. A 2 does not tell
// checkmate from stalemate; that takes a check test as well.
int CChessModel::HasLegalMove(ChessSide side)
{
    for (int from = 0; from < kChessSquares; ++from) {
        const int32_t code = m_board[from];
        if (!IsCodeOfSide(side, code))
            continue;
        const int r1 = from / kChessColumns, c1 = from % kChessColumns;
        for (int to = 0; to < kChessSquares; ++to) {
            const int r2 = to / kChessColumns, c2 = to % kChessColumns;
            // The order matters: CanMove rules out the piece's own square and impossible targets,
            // which LeavesKingInCheck would simply play.
            if (CanMove(side, AbsCode(code), r1, c1, r2, c2, false) &&
                !LeavesKingInCheck(side, r1, c1, r2, c2))
                return 1;
        }
    }
    return 2;
}
