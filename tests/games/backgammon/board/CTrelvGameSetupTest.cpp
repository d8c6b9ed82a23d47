/*
 * Checks a newly seated board before any roll or move: first the loaded picture list, then the
 * objects the board window holds. Each test calls Seat before it reads anything through game, and
 * the second repeats this for all three seats. Most places are expected as written numbers, while
 * the pieces are compared with the geometry's own PiecePosition.
 */
#include "LorvexBoardKit.h"

#include "games/framework/CBoardPiece.h"
#include "games/framework/CToggleButton.h"

namespace lorvextest {
namespace {

using namespace lorvex;

class CTrelvGameSetupTest : public LorvexBoardTest
{
};

// The picture list by index: the sizes tell the kinds apart.
TEST_F(CTrelvGameSetupTest, TheTwentyNinePicturesComeInTheirOrder)
{
    Seat(1);
    const auto& pictures = game->Pictures();
    ASSERT_EQ(pictures.size(), 29u);
    struct Size
    {
        int first, last, width, height;
    };
    // The index ranges are inclusive and meet without a gap: 3 + 4 + 2 + 8 + 4 + 2 + 6 = 29
    // pictures, the count asserted above.
    const Size sizes[] = {{0, 2, 1, 1},   {3, 6, 26, 26},   {7, 8, 20, 7},    {9, 16, 54, 40},
                          {17, 20, 52, 36}, {21, 22, 34, 42}, {23, 28, 22, 22}};
    for (const Size& s : sizes)
        for (int i = s.first; i <= s.last; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(pictures[size_t(i)]->Loaded());
            EXPECT_EQ(pictures[size_t(i)]->GetWidth(), s.width);
            EXPECT_EQ(pictures[size_t(i)]->GetHeight(), s.height);
        }
}

struct SeatCase
{
    int seat;
    // The x from which both dice are measured: with 209 the first die lies at 209 + 119 = 328,
    // with 176 at 295.
    int bar;
    int lightsX;
    LorvexPoint bottomAvatar; // seat 1's in the side-0 view, seat 2's in the side-1 view
    int bottomSeat;
};

// Objects in drawing order at their places, both settings on, the roll button disabled, every
// piece in its start tray; the avatars at the own view's places.
TEST_F(CTrelvGameSetupTest, ObjectsLieInDrawingOrderAtTheirPlaces)
{
    // Seat 3 expects the same places as seat 1, so only seat 2 has the other view.
    const SeatCase cases[] = {{1, 209, 0, {5, 168}, 1}, {2, 176, 374, {380, 168}, 2}, {3, 209, 0, {5, 168}, 1}};
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.seat);
        Seat(c.seat);
        const auto& list = game->Board()->Pictures();
        // 30 pieces, 2 dice, 3 buttons and 2 lights make 37; the assertion stops the test before
        // the indexes up to 36 are used.
        ASSERT_EQ(list.size(), 30u + 2 + 3 + 2);
        for (int side = 0; side < 2; ++side)
            for (int id = 0; id < 15; ++id)
                EXPECT_EQ(list[size_t(15 * side + id)].get(), game->PiecePicture(side, id));
        EXPECT_EQ(list[30].get(), game->DiePicture(0));
        EXPECT_EQ(list[31].get(), game->DiePicture(1));
        EXPECT_EQ(list[32].get(), game->SoundToggle());
        EXPECT_EQ(list[33].get(), game->VisualToggle());
        EXPECT_EQ(list[34].get(), game->RollButton());
        EXPECT_EQ(list[35].get(), game->LightPicture(false));
        EXPECT_EQ(list[36].get(), game->LightPicture(true));

        auto topLeft = [](const CBoardButton* b) { return LorvexPoint{b->Rect().left, b->Rect().top}; };
        EXPECT_EQ(topLeft(game->DiePicture(0)), (LorvexPoint{c.bar + 119, 159}));
        EXPECT_EQ(topLeft(game->DiePicture(1)), (LorvexPoint{c.bar + 157, 146}));
        EXPECT_EQ(topLeft(game->SoundToggle()), (LorvexPoint{411, 201}));
        EXPECT_EQ(topLeft(game->VisualToggle()), (LorvexPoint{411, 0}));
        EXPECT_EQ(topLeft(game->RollButton()), (LorvexPoint{412, 121}));
        EXPECT_EQ(topLeft(game->LightPicture(false)), (LorvexPoint{c.lightsX, 163}));
        EXPECT_EQ(topLeft(game->LightPicture(true)), (LorvexPoint{c.lightsX, 5}));
        EXPECT_EQ(game->DiePicture(0)->GetState(), 0);
        EXPECT_EQ(game->LightPicture(false)->GetState(), 0);

        EXPECT_TRUE(game->RollButton()->IsDisabled());
        // State 0 goes with a setting that is on, as the two checks below show.
        EXPECT_EQ(game->SoundToggle()->GetState(), 0);
        EXPECT_EQ(game->VisualToggle()->GetState(), 0);
        EXPECT_TRUE(game->SoundOn());
        EXPECT_TRUE(game->VisualOn());

        const LorvexBoard& board = game->Model().Board();
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 15; ++slot) {
                const int tray = LorvexStartTrayOf(side);
                // The board tells which piece lies in a slot, so no order of identities within the
                // tray is assumed. Slots count from 1 but PiecePosition counts from 0, hence slot
                // - 1 below.
                const CBoardButton* piece = game->PiecePicture(side, board.Identity(tray, slot));
                EXPECT_EQ(piece->GetState(), 1);
                EXPECT_EQ(topLeft(piece), game->Geometry().PiecePosition(tray, slot - 1)) << side << " " << slot;
            }

        const POINT origin = game->Board()->GetOrigin();
        const POINT bottom = game->AvatarPlace(c.bottomSeat);
        // 3 minus the seat gives the other player: 1 becomes 2 and 2 becomes 1.
        const POINT top = game->AvatarPlace(3 - c.bottomSeat);
        // Avatar places include the board's origin, unlike the button rectangles above, and both
        // avatars share one x.
        EXPECT_EQ(bottom.x, origin.x + c.bottomAvatar.x);
        EXPECT_EQ(bottom.y, origin.y + 168);
        EXPECT_EQ(top.x, origin.x + c.bottomAvatar.x);
        EXPECT_EQ(top.y, origin.y + 10);
    }
}

} // namespace
} // namespace lorvextest
