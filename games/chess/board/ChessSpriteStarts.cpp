/*
 * Turns a capture or a lost king into a start record for a sprite. Both functions map the board
 * square to the screen square of the given view, and that screen row then decides the size of the
 * picture as well as the rectangle. StationaryMasked fills in what the two records share, and each
 * function adds its own repeats and data length.
 */
#include "games/chess/board/ChessSpriteStarts.h"

namespace {

constexpr int kCaptureStrips = 500;
constexpr int kBlackKingFalls = 600;
constexpr int kWhiteKingFalls = 604;
constexpr int kKingFallWidth = 54;
// The frame the fallen king rocks from, by size 1 to 4.
constexpr int kBlackKingLoop[4] = {7, 7, 8, 8};
constexpr int kWhiteKingLoop[4] = {8, 9, 9, 9};

// The capture strips' offset by the captured kind (a king or a bad code never gets here).
int CaptureKindOffset(int32_t code)
{
    // Both colours share an offset because each kind owns eight strips, four sizes for black and
    // then four for white. Rooks take the default.
    switch (AbsCode(code)) {
    case kChessWhiteBishop:
    case kChessBlackBishop:
        return 0;
    case kChessWhiteKnight:
    case kChessBlackKnight:
        return 8;
    case kChessWhitePawn:
    case kChessBlackPawn:
        return 16;
    case kChessWhiteQueen:
    case kChessBlackQueen:
        return 24;
    default:
        return 32;
    }
}

SpriteStart StationaryMasked(int stripId, const win::RECT& rect)
{
    SpriteStart start;
    start.stripId = stripId;
    start.rect = rect;
    start.stationary = 1;
    start.masked = 1;
    start.rate = CSprite::kFastRate;
    return start;
}

} // namespace

SpriteStart ChessCaptureStart(const ChessCapture& capture, bool whiteSide)
{
    const ChessScreenSquare screen = ChessScreenOf(capture.captureRow, capture.captureColumn, whiteSide);
    const ChessRect r = ChessSquareRect(screen.row, screen.column);
    const int white = IsCodeOfSide(ChessSide::White, capture.code) ? 4 : 0;
    // A white pawn taken on screen row 2 has size 3, so its strip is 500 + 16 + 4 + 3 - 1 = 522.
    SpriteStart start = StationaryMasked(kCaptureStrips + CaptureKindOffset(capture.code) + white +
                                             ChessSizeOfScreenRow(screen.row) - 1,
                                         win::RECT{r.left, r.top, r.left + r.width, r.top + r.height});
    start.repeats = 0;
    start.length = sizeof(ChessCapture);
    return start;
}

SpriteStart ChessKingFallStart(ChessSquare king, bool blackFalls, bool whiteSide)
{
    const ChessScreenSquare screen = ChessScreenOf(king.row, king.column, whiteSide);
    const int size = ChessSizeOfScreenRow(screen.row);
    const ChessRect square = ChessSquareRect(screen.row, screen.column);
    // Centred on the square's point, as the square object is.
    const int left = square.left + square.width / 2 - kKingFallWidth / 2;
    SpriteStart start =
        StationaryMasked((blackFalls ? kBlackKingFalls : kWhiteKingFalls) + size - 1,
                         win::RECT{left, square.top, left + kKingFallWidth, square.top + square.height});
    start.repeats = -1;
    // The loop frame must fit the strip chosen above, so both go by the same colour and size;
    // black's king at size 3 loops from frame 8.
    start.loopFrame = (blackFalls ? kBlackKingLoop : kWhiteKingLoop)[size - 1];
    // The length covers two 32-bit values, the size of the king record the game keeps.
    start.length = 2 * sizeof(int32_t);
    return start;
}
