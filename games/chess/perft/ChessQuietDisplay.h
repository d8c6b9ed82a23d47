#pragma once
// A board that shows nothing, with visual effects off: captures finish at once. For driving the
// model where only its rules count (perft, the benchmark).

#include "games/chess/model/IChessBoardDisplay.h"

class ChessQuietDisplay : public IChessBoardDisplay
{
public:
    void SquareSet(int, int, int32_t, bool) override {}
    void FinishAnimations() override {}
    void PlaySound(const char*) override {}
    void ClearCapturedStrips() override {}
    bool StartCaptureAnimation(const ChessCapture&) override { return false; }
    void OpenPromotionDialog() override {}
    void InvalidPieceId() override {}
};
