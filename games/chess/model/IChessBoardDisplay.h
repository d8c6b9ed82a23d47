#pragma once
// What the rules model asks of the board that shows it: square pictures, sounds, animations,
// the captured strips and the promotion dialog. The model draws nothing itself.

#include <cstdint>

// A captured piece as the capture animation needs it.
struct ChessCapture
{
    int fromRow = 0;
    int fromColumn = 0;
    int captureRow = 0;
    int captureColumn = 0;
    int32_t code = 0; // the captured piece
    int strip = 0;    // kChessOwnLossStrip or kChessOpponentLossStrip
    int slot = 0;     // the strip's slot that now shows the piece
};

class IChessBoardDisplay
{
public:
    virtual ~IChessBoardDisplay() = default;

    // Every write to a square, with display or not: a running check or last-move flash stops;
    // with display the square shows the code's picture.
    virtual void SquareSet(int row, int column, int32_t code, bool display) = 0;
    virtual void FinishAnimations() = 0;
    virtual void PlaySound(const char* name) = 0;
    virtual void ClearCapturedStrips() = 0;
    // Shows the capture's strip slot and starts its animation, which calls
    // CChessModel::OnCaptureAnimationDone when it ends: true. False when visual effects are off
    // and the model is to finish the capture at once.
    virtual bool StartCaptureAnimation(const ChessCapture& capture) = 0;
    // Closes an open promotion dialog and opens a new one.
    virtual void OpenPromotionDialog() = 0;
    // A piece code outside 1 to 12 reached a rule; the board shows a notice that does not block.
    virtual void InvalidPieceId() = 0;
};
