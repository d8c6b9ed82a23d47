// CChessModel: the board's writes, lifting, applying a move record and counting captures.

#include "games/chess/model/CChessModel.h"

#include "games/chess/model/ChessSounds.h"
#include "platform/base/Trace.h"

namespace {

// The start position's back ranks, columns 0 to 7.
constexpr int32_t kBlackBackRank[kChessColumns] = {6, 8, 10, 4, 2, 10, 8, 6};
// White's codes are odd and black's are one higher, so a rook is 5 or 6. The kings stand in column
// 4, which SetInitialPosition also records as their squares.
constexpr int32_t kWhiteBackRank[kChessColumns] = {5, 7, 9, 3, 1, 9, 7, 5};

constexpr int kQueenSideRookColumn = 0;
constexpr int kKingSideRookColumn = 7;
constexpr int kQueenSideRookTarget = 3;
constexpr int kKingSideRookTarget = 5;
// Only the queen side needs the king's target: ApplyMove takes a castling king that lands
// elsewhere as king side.
constexpr int kQueenSideKingTarget = 2;

// Matches positive codes only, so a lifted pawn's code must go through AbsCode first.
bool IsPawnCode(int32_t code)
{
    return code == kChessWhitePawn || code == kChessBlackPawn;
}

// Whatever is not white's comes out as black, so callers first make sure that the code is a king
// or a rook.
ChessSide SideOfCode(int32_t code)
{
    return IsCodeOfSide(ChessSide::White, code) ? ChessSide::White : ChessSide::Black;
}

int HomeRowOf(ChessSide side)
{
    return side == ChessSide::White ? kChessWhiteBackRow : kChessBlackBackRow;
}

} // namespace

CChessModel::CChessModel(IChessBoardDisplay* display, bool whiteSide)
    : m_display(display), m_whiteSide(whiteSide)
{
    // Until a king is written its square is off the board, and the check tests then answer no.
    m_kingSquares.fill(kChessNoSquare);
}

void CChessModel::SetWhiteSide(bool whiteSide)
{
    m_whiteSide = whiteSide;
}

void CChessModel::SetInitialPosition()
{
    m_liftedCode = 0;
    m_liftedSquare = kChessNoSquare;
    for (int column = 0; column < kChessColumns; ++column) {
        SetSquare(kChessBlackBackRow, column, kBlackBackRank[column], true);
        SetSquare(1, column, kChessBlackPawn, true);
        for (int row = 2; row <= 5; ++row)
            SetSquare(row, column, kChessEmpty, true);
        SetSquare(6, column, kChessWhitePawn, true);
        SetSquare(kChessWhiteBackRow, column, kWhiteBackRank[column], true);
    }
    m_castling = {};
    m_enPassant = kChessNoSquare;
    m_display->ClearCapturedStrips();
    // The counters restart together with the emptied strips, so that the next captured piece is
    // counted from the first slot again.
    m_captures.Reset();
    m_kingSquares[static_cast<int>(ChessSide::White)] = ChessSquare{kChessWhiteBackRow, 4};
    m_kingSquares[static_cast<int>(ChessSide::Black)] = ChessSquare{kChessBlackBackRow, 4};
    m_promotion = kChessNoSquare;
}

void CChessModel::SetSquare(int row, int column, int32_t code, bool display)
{
    // Peers' records name the squares and codes: the board holds 64 squares of codes within ±12.
    if (!IsOnBoard(row, column) || !IsStorableCode(code))
        return;
    At(row, column) = code;
    // The display hears of writes without display too; the flag goes along with the call.
    m_display->SquareSet(row, column, code, display);
    // A lifted king (negative) keeps its tracked square: it has not moved.
    if (code == kChessWhiteKing)
        m_kingSquares[static_cast<int>(ChessSide::White)] = ChessSquare{row, column};
    else if (code == kChessBlackKing)
        m_kingSquares[static_cast<int>(ChessSide::Black)] = ChessSquare{row, column};
}

// Marks the piece as lifted by storing its code negative. The rules read codes through AbsCode, so
// a lifted piece still moves, blocks and attacks as before.
void CChessModel::LiftPiece(int row, int column, int32_t code)
{
    if (!IsOnBoard(row, column) || !IsStorableCode(code))
        return;
    // A capture still running must end first: its completion shows squares from the board again,
    // and that has to happen before this write changes them.
    m_display->FinishAnimations();
    m_display->PlaySound(kChessSoundLock);
    SetSquare(row, column, -AbsCode(code), true);
    m_liftedCode = AbsCode(code);
    m_liftedSquare = ChessSquare{row, column};
}

void CChessModel::PutBackPiece(int row, int column, int32_t code)
{
    if (!IsOnBoard(row, column) || !IsStorableCode(code))
        return;
    m_display->FinishAnimations();
    m_display->PlaySound(kChessSoundUnlock);
    SetSquare(row, column, AbsCode(code), true);
    m_liftedCode = 0;
    m_liftedSquare = kChessNoSquare;
}

void CChessModel::SetCastlingFlags(ChessSide side, const ChessCastlingFlags& flags)
{
    m_castling[static_cast<int>(side)] = flags;
}

std::optional<ChessSquare> CChessModel::PromotionPending() const
{
    if (m_promotion == kChessNoSquare)
        return std::nullopt;
    return m_promotion;
}

// The pending square stays set while the display opens the dialog and is cleared when that call
// returns.
void CChessModel::OpenPendingPromotion()
{
    m_display->OpenPromotionDialog();
    m_promotion = kChessNoSquare;
}

// Writes the squares from the record, not from what the board holds, so the same record can be
// applied without display and then with it and leave the same board. Only the pass with display
// counts a capture, moves the en passant square on and plays the sound; only the pass without it
// can report check.
int CChessModel::ApplyMove(const ChessMove& move, bool display, bool inputFlag)
{
    const int b = move.fromRow, c = move.fromColumn, d = move.toRow, e = move.toColumn;
    // A bad record changes nothing, and its 0 looks the same to the caller as a move that gives no
    // check.
    if (!IsOnBoard(b, c) || !IsOnBoard(d, e) || !IsStorableCode(move.piece) || !IsStorableCode(move.captured))
        return 0;
    // A record may carry the negative code of a lifted piece; the board gets the positive one.
    const int32_t f = AbsCode(move.piece);
    const int32_t g = AbsCode(move.captured);
    m_display->FinishAnimations();
    bool captured = false;
    if (g != kChessEmpty) {
        // The target shows empty until the capture animation ends; the model holds the mover.
        SetSquare(d, e, kChessEmpty, true);
        SetSquare(d, e, f, false);
        // The origin is emptied in the model only. Its picture, like the target's, waits for
        // OnCaptureAnimationDone.
        SetSquare(b, c, kChessEmpty, false);
        if (display)
            AnimateCapture(b, c, d, e, g);
        captured = true;
    } else {
        SetSquare(d, e, f, display);
        SetSquare(b, c, kChessEmpty, display);
        // Without a capture no animation has to end first, so the dialog opens here; after a
        // capture OnCaptureAnimationDone opens it.
        if (display && PromotionPending())
            OpenPendingPromotion();
    }
    // The pawn taken en passant stands on the mover's row in the target's column: a white pawn
    // going from (3, 4) to (2, 3) takes the one on (3, 3). This has to run before m_enPassant is
    // replaced below.
    if (IsPawnCode(f) && ChessSquare{d, e} == m_enPassant) {
        SetSquare(b, e, kChessEmpty, display);
        if (display)
            AnimateCapture(b, c, b, e, f == kChessWhitePawn ? kChessBlackPawn : kChessWhitePawn);
        captured = true;
    }
    m_liftedCode = 0;
    m_liftedSquare = kChessNoSquare;
    // A king that crosses more than one column is castling, and the rook follows. White's king
    // going from column 4 to 2 brings the rook from (7, 0) to (7, 3); going to 6 brings it from
    // (7, 7) to (7, 5).
    if ((f == kChessWhiteKing || f == kChessBlackKing) && (c - e > 1 || e - c > 1)) {
        const int row = f == kChessWhiteKing ? kChessWhiteBackRow : kChessBlackBackRow;
        const int32_t rook = f == kChessWhiteKing ? kChessWhiteRook : kChessBlackRook;
        const bool queenSide = e == kQueenSideKingTarget;
        SetSquare(row, queenSide ? kQueenSideRookColumn : kKingSideRookColumn, kChessEmpty, display);
        SetSquare(row, queenSide ? kQueenSideRookTarget : kKingSideRookTarget, rook, display);
    }
    NoteCastlingRights(move, f, g);
    int givesCheck = 0;
    // After a quiet move with a promotion pending, the pawn's new piece is not chosen yet, so
    // check is not tested here.
    if (inputFlag && !display && (g != kChessEmpty || !PromotionPending()))
        givesCheck = GivesCheck(LocalSide());
    if (display) {
        const bool doubleStep = b - d >= 2 || d - b >= 2;
        // Holds the square the pawn passed over: from (6, 4) to (4, 4) gives (5, 4). Any other
        // displayed move clears it, so the right to take en passant lasts for one move.
        m_enPassant = IsPawnCode(f) && doubleStep ? ChessSquare{(b + d) / 2, e} : kChessNoSquare;
        m_display->PlaySound(captured ? kChessSoundDie : kChessSoundMove);
    }
    return givesCheck;
}

// Each side's flags follow its own king and rook moves, and a rook taken on its corner ends
// that corner's castling: another rook that reaches the corner later never had the right.
void CChessModel::NoteCastlingRights(const ChessMove& move, int32_t piece, int32_t captured)
{
    if (piece == kChessWhiteKing || piece == kChessBlackKing)
        m_castling[static_cast<int>(SideOfCode(piece))].kingMoved = true;
    auto noteCorner = [this](int32_t rook, int row, int column) {
        if (rook != kChessWhiteRook && rook != kChessBlackRook)
            return;
        ChessSide side = SideOfCode(rook);
        // A rook counts only on its own side's home row: a white rook leaving (0, 7) changes no
        // flag.
        if (row != HomeRowOf(side))
            return;
        ChessCastlingFlags& flags = m_castling[static_cast<int>(side)];
        if (column == kQueenSideRookColumn)
            flags.queenSideRookMoved = true;
        else if (column == kKingSideRookColumn)
            flags.kingSideRookMoved = true;
    };
    noteCorner(piece, move.fromRow, move.fromColumn);
    // Taking black's rook on (0, 7) ends black's king-side castling even though that rook never
    // moved.
    noteCorner(captured, move.toRow, move.toColumn);
}

// Each call takes a slot from the capture counters, so it must run once per captured piece.
void CChessModel::AnimateCapture(int fromRow, int fromColumn, int captureRow, int captureColumn,
                                 int32_t capturedCode)
{
    ChessCapture capture{fromRow, fromColumn, captureRow, captureColumn, capturedCode, 0, 0};
    // The strip follows the owner of the lost piece, not its colour: the local side's losses go to
    // the own strip in either view.
    capture.strip = IsOwnSide(capturedCode) ? kChessOwnLossStrip : kChessOpponentLossStrip;
    std::optional<int> slot = m_captures.Count(capture.strip, AbsCode(capturedCode));
    if (!slot) {
        // A peer's move may take a king or carry a bad code: nothing to count or animate, but
        // both squares still show what the board holds.
        win::trace::Write("CChessModel::AnimateCapture: Invalid piece ID !");
        m_display->InvalidPieceId();
        OnCaptureAnimationDone(capture);
        return;
    }
    capture.slot = *slot;
    // False means that no animation will report its end, so the completion runs here at once.
    if (!m_display->StartCaptureAnimation(capture))
        OnCaptureAnimationDone(capture);
}

void CChessModel::OnCaptureAnimationDone(const ChessCapture& capture)
{
    // Square does not check its indexes, so a record with squares off the board must stop here.
    if (!IsOnBoard(capture.fromRow, capture.fromColumn) ||
        !IsOnBoard(capture.captureRow, capture.captureColumn))
        return;
    // Writes back the value the board already holds, only to have it shown; this brings out the
    // mover that ApplyMove wrote without display.
    SetSquare(capture.fromRow, capture.fromColumn, Square(capture.fromRow, capture.fromColumn), true);
    SetSquare(capture.captureRow, capture.captureColumn, Square(capture.captureRow, capture.captureColumn),
              true);
    if (PromotionPending())
        OpenPendingPromotion();
}
