/*
 * Turns one finished move into a sound and an ordered list of sprite steps, using the geometry
 * only for places and picture sizes. PlanMoveShow builds the slide first, then the capture
 * effects, then the crowning; the helpers above it compute strip numbers and centred rectangles.
 * Nothing here keeps state, so the same arguments give the same plan.
 */
#include "games/checkers/board/CheckersMoveShow.h"

#include "games/checkers/game/CheckersPlayIds.h"

namespace {

// The picture size index of a display row: 1 for the two nearest rows to 4 for the farthest.
int SizeIndex(int displayRow)
{
    // With 8 rows, display row 7 gives 1 + 0 / 2 = 1, row 5 gives 2 and row 0 gives 1 + 7 / 2 = 4.
    return 1 + (kCheckersRows - 1 - displayRow) / 2;
}

CheckersRect EffectRect(const CheckersRect& piece)
{
    // Centres the square effect on the piece: a piece from 100 to 160 with effect size 40 gives
    // (260 - 40) / 2 = 110, so the effect spans 110 to 150.
    const int left = (piece.left + piece.right - kCheckersEffectSize) / 2;
    const int top = (piece.top + piece.bottom - kCheckersEffectSize) / 2;
    return {left, top, left + kCheckersEffectSize, top + kCheckersEffectSize};
}

CheckersShowStep InPlace(int stripId, const CheckersRect& rect, std::vector<CheckersShownSquare> shown)
{
    return {stripId, rect, {rect.left, rect.top}, false, std::move(shown)};
}

} // namespace

int CheckersMovingStrip(int32_t code, int sizeIndex)
{
    // Four consecutive strips belong to each absolute code: code 1 takes 500 to 503 for sizes 1 to
    // 4.
    return 495 + 4 * AbsCode(code) + sizeIndex;
}

int CheckersCrowningStrip(CheckersSide side, bool farthest)
{
    // Gives 520 and 521 for White, 522 and 523 for Black, the odd one being the farthest row.
    return 520 + (side == CheckersSide::Black ? 2 : 0) + (farthest ? 1 : 0);
}

// Tests board rows, not display rows, and needs the code from before the crowning; a piece that is
// already a king matches neither case.
bool CrownsMan(const CheckersMove& move)
{
    return (move.piece == kCheckersWhiteMan && move.toRow == 0) ||
           (move.piece == kCheckersBlackMan && move.toRow == kCheckersRows - 1);
}

CheckersMoveShow PlanMoveShow(const CheckersMove& move, const CheckersBoardGeometry& geometry, bool animate)
{
    const bool capture = move.kind == 2;
    const bool crowned = CrownsMan(move);
    CheckersMoveShow show;
    // A capture that also crowns plays the jump sound; the crowning then shows only in the steps.
    show.sound = capture ? checkers::kSoundJump : crowned ? checkers::kSoundMorph : checkers::kSoundMove;
    if (!animate)
        return show;

    const CheckersRect from = geometry.PieceRect(move.fromRow, move.fromColumn);
    const CheckersRect to = geometry.PieceRect(move.toRow, move.toColumn);
    // The size follows the display row, because the board may be drawn from either side.
    const int fromSize = SizeIndex(geometry.DisplayRow(move.fromRow));
    // The slide's frame keeps the start row's size; it ends with its corner on the target's.
    CheckersShowStep slide{CheckersMovingStrip(move.piece, fromSize),
                           from,
                           {to.left, to.top},
                           true,
                           {{move.toRow, move.toColumn, kCheckersEmpty}}};
    // The man lands uncrowned; the crowning's strip shows the change over an empty square.
    const CheckersShownSquare landed{move.toRow, move.toColumn, move.piece};
    if (capture) {
        // Only the slide names the jumped piece; the later steps leave it out, so its square falls
        // back to the cell's result as the effect starts.
        slide.shown.push_back({move.capturedRow, move.capturedColumn, move.capturedPiece});
        show.steps.push_back(slide);
        const CheckersRect effect = EffectRect(geometry.PieceRect(move.capturedRow, move.capturedColumn));
        const int effectStrip = CheckersSide(move.seat) == CheckersSide::Black ? kCheckersBlackCaptureStrip
                                                                               : kCheckersWhiteCaptureStrip;
        // Stays empty without a crowning, since the target's cell then already holds the right
        // picture.
        std::vector<CheckersShownSquare> afterSlide;
        if (crowned)
            afterSlide.push_back(landed);
        show.steps.push_back(InPlace(effectStrip, effect, afterSlide));
        show.steps.push_back(InPlace(kCheckersPuffStrip, effect, afterSlide));
    } else {
        show.steps.push_back(slide);
    }
    if (crowned) {
        const bool farthest = geometry.DisplayRow(move.toRow) == 0;
        show.steps.push_back(InPlace(CheckersCrowningStrip(CheckersSide(move.seat), farthest), to,
                                     {{move.toRow, move.toColumn, kCheckersEmpty}}));
    }
    return show;
}
