#pragma once
// What the board shows of one move, without the window: its sound, and the sprites played one
// after the other (each one's end starts the next) with the pictures the squares show meanwhile.
// The board's cells already hold the move's result; while a step runs, the squares it names show
// the codes it gives instead (the target empty under the sliding piece, the jumped piece until
// the capture effect, the man until the crowning). With no animation there are no steps.
//
//     const CheckersMoveShow show = PlanMoveShow(move, geometry, /*animate=*/visualEffects);
//     sound.Play(show.sound); for (const CheckersShowStep& step : show.steps) ...

#include "games/checkers/model/CheckersBoardGeometry.h"
#include "games/checkers/model/CheckersMove.h"

#include <vector>

// A square shown with another code than its cell's while a step runs.
struct CheckersShownSquare
{
    int row = 0;
    int column = 0;
    int32_t code = 0;
    bool operator==(const CheckersShownSquare&) const = default;
};

struct CheckersShowStep
{
    int stripId = 0;
    CheckersRect rect; // the first frame's place; its size is the frame's
    CheckersPoint end; // a slide's last place; the rect's corner for an effect in place
    bool slide = false;
    std::vector<CheckersShownSquare> shown;
    bool operator==(const CheckersShowStep&) const = default;
};

struct CheckersMoveShow
{
    const char* sound = nullptr;
    std::vector<CheckersShowStep> steps;
};

// Strips: the moving piece by code and size (1 nearest to 4 farthest), the crowning by colour and
// size, the capture effects and the puff.
int CheckersMovingStrip(int32_t code, int sizeIndex);
int CheckersCrowningStrip(CheckersSide side, bool farthest);
inline constexpr int kCheckersBlackCaptureStrip = 524;
inline constexpr int kCheckersWhiteCaptureStrip = 525;
inline constexpr int kCheckersPuffStrip = 526;
// The capture effect's and the puff's frames.
inline constexpr int kCheckersEffectSize = 40;

// A man that ends on the far row (White on row 0, Black on row 7) is crowned by the move.
bool CrownsMan(const CheckersMove& move);

CheckersMoveShow PlanMoveShow(const CheckersMove& move, const CheckersBoardGeometry& geometry, bool animate);
