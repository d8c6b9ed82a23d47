#include "LorvexBoardKit.h"

#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/present/ReferencePicture.h"

namespace lorvextest {
namespace {

using namespace lorvex;

class CTrelvGamePicturesTest : public LorvexBoardTest
{
protected:
    // The board as it stands against its kept picture (written when missing, looked at then).
    void ExpectPicture(const std::string& name)
    {
        Pump();
        const std::string shot = testing::TempDir() + name;
        ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(BoardWindow(), shot));
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            EXPECT_TRUE(test::SamePicture(reference, shot));
        }
    }
    // A game in its middle: pieces on both bars, in both borne-off trays and both start trays.
    void MidGame()
    {
        Position({{0, 2}, {5, 3}, {11, 1}, {18, 2}, {kLorvexBar0, 1}, {26, 2}, {kLorvexBorneOff0, 4},
                  {23, -2}, {16, -4}, {12, -1}, {6, -2}, {kLorvexBar1, -2}, {27, -1}, {kLorvexBorneOff1, -3}},
                 0, 0);
        game->ShowDice(5, 3, true, false, false);
    }
};

TEST_F(CTrelvGamePicturesTest, TheStartAndAMidGamePositionInTheThreeViews)
{
    const char* views[] = {"seat1", "seat2", "viewer"};
    for (int seat = 1; seat <= 3; ++seat) {
        SCOPED_TRACE(seat);
        Seat(seat);
        ExpectPicture(std::string("lorvex_start_") + views[seat - 1] + ".png");
        MidGame();
        ExpectPicture(std::string("lorvex_midgame_") + views[seat - 1] + ".png");
    }
}

// Frames of the roll (its second sprite) and of the victory (its fourth).
TEST_F(CTrelvGamePicturesTest, FramesOfTheRollAndTheVictory)
{
    Seat(1);
    game->ShowDice(6, 6, true, true, false);
    while (game->sprites.size() < 2)
        Tick();
    Tick();
    ExpectPicture("lorvex_roll_frame.png");
    RunChain();

    Position({{23, 1}, {kLorvexBorneOff0, 14}, {6, -15}}, 1, 2);
    ASSERT_TRUE(game->MoveLocally(23, kLorvexBorneOff0));
    while (game->sprites.size() < 6)
        Tick();
    Tick();
    Tick();
    ExpectPicture("lorvex_victory_frame.png");
}

// The points drawn in each board picture lie under the pieces that PiecePosition places: the
// base of the point spans the first piece of its row, and the two colours alternate.
TEST_F(CTrelvGamePicturesTest, PiecesSitOnThePointsDrawnInTheBackground)
{
    for (int seat : {1, 2}) {
        SCOPED_TRACE(seat);
        Seat(seat);
        Position({}, 0, 0);
        const int offset = seat == 2 ? 1 : 0;
        const HWND w = BoardWindow();
        const LorvexLayout& layout = game->Geometry().Layout();
        const COLORREF felt = Pixel(w, layout.q1 + 84, 160);
        COLORREF colours[24];
        for (int point = 0; point < 24; ++point) {
            SCOPED_TRACE(point);
            const LorvexPoint at = game->Geometry().PiecePosition(point, 0);
            const bool top = at.y < 160;
            const int baseRow = top ? at.y + 1 + offset : at.y + 25 + offset;
            const COLORREF colour = Pixel(w, at.x + 13 + offset, baseRow);
            EXPECT_NE(colour, felt);
            EXPECT_EQ(Pixel(w, at.x + 2 + offset, baseRow), colour) << "the base's left end";
            EXPECT_EQ(Pixel(w, at.x + 23 + offset, baseRow), colour) << "the base's right end";
            EXPECT_EQ(Pixel(w, at.x + 13 + offset, top ? at.y + 60 : at.y - 30), colour) << "the point's body";
            colours[point] = colour;
        }
        for (int point = 0; point + 1 < 24; ++point) {
            if (point % 6 != 5) {
                EXPECT_NE(colours[point], colours[point + 1]) << point;
            }
        }

        // A piece on every point (the first fifteen side 0's, the rest side 1's) covers its base.
        std::initializer_list<LorvexPlacement> everyPoint = {
            {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},   {6, 1},   {7, 1},   {8, 1},   {9, 1},   {10, 1},  {11, 1},
            {12, 1}, {13, 1}, {14, 1}, {15, -1}, {16, -1}, {17, -1}, {18, -1}, {19, -1}, {20, -1}, {21, -1}, {22, -1}, {23, -1}};
        Position(everyPoint, 0, 0);
        const COLORREF light = Pixel(w, game->PiecePicture(0, 0)->Rect().left + 6, game->PiecePicture(0, 0)->Rect().top + 13);
        const COLORREF dark = Pixel(w, game->PiecePicture(1, 0)->Rect().left + 6, game->PiecePicture(1, 0)->Rect().top + 13);
        EXPECT_NE(light, dark);
        for (int point = 0; point < 24; ++point) {
            const LorvexPoint at = game->Geometry().PiecePosition(point, 0);
            EXPECT_EQ(Pixel(w, at.x + 6, at.y + 13), point < 15 ? light : dark) << point;
            EXPECT_NE(Pixel(w, at.x + 13, at.y + 13), colours[point]) << point;
        }
    }
}

// A piece is round: the board shows at the corners of its square, for both sides and their
// highlighted pictures, and a square whose piece shows its empty picture shows the
// board alone.
TEST_F(CTrelvGamePicturesTest, TheBoardShowsAroundEachPieceAndWhereNoneStands)
{
    Seat(1);
    const HWND w = BoardWindow();
    Position({{0, 1}, {23, -1}}, 0, 0);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        CLorvexPicture* piece = game->PiecePicture(side, 0);
        const win::CRect& r = piece->Rect();
        const POINT corner{r.left + 1, r.top + 1}, middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        piece->SetState(0);
        Pump();
        const COLORREF boardCorner = Pixel(w, corner.x, corner.y);
        const COLORREF boardMiddle = Pixel(w, middle.x, middle.y);
        EXPECT_NE(boardMiddle, RGB(0, 0, 0)) << "the empty picture";
        for (int picture : {1, 2}) {
            SCOPED_TRACE(picture);
            piece->SetState(picture);
            Pump();
            EXPECT_EQ(Pixel(w, corner.x, corner.y), boardCorner);
            EXPECT_NE(Pixel(w, middle.x, middle.y), boardMiddle);
        }
    }
}

} // namespace
} // namespace lorvextest
