#include "games/checkers/board/CheckersMoveShow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<int> Strips(const CheckersMoveShow& show)
{
    std::vector<int> strips;
    for (const CheckersShowStep& step : show.steps)
        strips.push_back(step.stripId);
    return strips;
}

// Sound and sprites by kind of move, in Black's view (row 0 nearest): the moving strip by code and
// the start row's size, the capture effect by the capturer's colour, the crowning strip by colour
// and by the row the man lands on; with visual effects off only the sound.
TEST(CheckersMoveShowTest, SoundAndStripsByKindOfMove)
{
    struct Case
    {
        const char* name;
        CheckersMove move;
        const char* sound;
        std::vector<int> strips;
    };
    const Case cases[] = {
        {"Black man steps (start display row 5: size 2)",
         {0, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0},
         "WAV_MOVE",
         {505}},
        {"White man captures (start display row 2: size 3)",
         {1, 5, 2, 3, 4, 1, 0, 2, 4, 3, 2},
         "WAV_JUMP",
         {502, 525, 526}},
        {"Black man captures with its piece's colour",
         {0, 2, 1, 4, 3, 2, 0, 2, 3, 2, 1},
         "WAV_JUMP",
         {505, 524, 526}},
        {"Black man crowned by a step on the far display row",
         {0, 6, 1, 7, 2, 2, 0, 1, 0, 0, 0},
         "WAV_MORPH",
         {507, 523}},
        {"White man crowned by a capture on the nearest row",
         {1, 2, 1, 0, 3, 1, 0, 2, 1, 2, 2},
         "WAV_JUMP",
         {501, 525, 526, 520}},
        {"Black king reaching row 7 is no crowning", {0, 6, 1, 7, 2, 4, 0, 1, 0, 0, 0}, "WAV_MOVE", {515}},
        {"White king from the nearest rows (size 1)", {1, 1, 2, 2, 3, 3, 0, 1, 0, 0, 0}, "WAV_MOVE", {508}},
    };
    const CheckersBoardGeometry black(false);
    for (const Case& c : cases) {
        const CheckersMoveShow animated = PlanMoveShow(c.move, black, /*animate=*/true);
        EXPECT_EQ(std::string(animated.sound), c.sound) << c.name;
        EXPECT_EQ(Strips(animated), c.strips) << c.name;
        const CheckersMoveShow still = PlanMoveShow(c.move, black, /*animate=*/false);
        EXPECT_EQ(std::string(still.sound), c.sound) << c.name;
        EXPECT_TRUE(still.steps.empty()) << c.name;
    }
}

// The crowning's size follows the view: White's man crowned on row 0 is farthest in White's view.
TEST(CheckersMoveShowTest, CrowningStripFollowsTheView)
{
    const CheckersMove crowning{1, 1, 2, 0, 1, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(Strips(PlanMoveShow(crowning, CheckersBoardGeometry(true), true)),
              (std::vector<int>{503, 521}));
    EXPECT_EQ(Strips(PlanMoveShow(crowning, CheckersBoardGeometry(false), true)),
              (std::vector<int>{500, 520}));
}

// While the piece slides its target stays empty and the jumped piece shows; the jumped piece goes
// with the capture effect; a crowned man lands as a man and the crowning strip plays over an empty
// square. The slide runs from the start square's piece place to the target's corner.
TEST(CheckersMoveShowTest, SquaresShownDuringEachStep)
{
    const CheckersBoardGeometry white(true);
    const CheckersMove move{1, 2, 1, 0, 3, 1, 0, 2, 1, 2, 2};
    const CheckersMoveShow show = PlanMoveShow(move, white, true);
    ASSERT_EQ(show.steps.size(), 4u);

    const CheckersShowStep& slide = show.steps[0];
    EXPECT_TRUE(slide.slide);
    EXPECT_EQ(slide.rect, white.PieceRect(2, 1));
    const CheckersRect target = white.PieceRect(0, 3);
    EXPECT_EQ(slide.end, (CheckersPoint{target.left, target.top}));
    EXPECT_EQ(slide.shown, (std::vector<CheckersShownSquare>{{0, 3, 0}, {1, 2, 2}}));

    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(show.steps[i].slide);
        EXPECT_EQ(show.steps[i].shown, (std::vector<CheckersShownSquare>{{0, 3, 1}})) << i;
        const CheckersRect jumped = white.PieceRect(1, 2);
        EXPECT_EQ(show.steps[i].rect.left + show.steps[i].rect.right, jumped.left + jumped.right)
            << "centred";
        EXPECT_EQ(show.steps[i].rect.right - show.steps[i].rect.left, kCheckersEffectSize);
    }
    EXPECT_EQ(show.steps[3].rect, target);
    EXPECT_EQ(show.steps[3].shown, (std::vector<CheckersShownSquare>{{0, 3, 0}}));
}

} // namespace
