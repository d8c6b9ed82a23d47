// The board as a person sees it: pixels of square objects and of the background, and PNGs of the
// start position in both views, a lifted piece, a capture in the middle of its animation and a
// fallen king, compared with the references beside this file.

#include "ChessTableFixture.h"

#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/present/ReferencePicture.h"

namespace {

using namespace chesstest;

// The drawn colours (art/): the squares and the pieces' fills.
constexpr COLORREF kLightSquare = RGB(218, 182, 85);
constexpr COLORREF kDarkSquare = RGB(145, 72, 0);
constexpr COLORREF kWhiteFill = RGB(255, 255, 255);
constexpr COLORREF kBlackFill = RGB(72, 72, 85);
constexpr COLORREF kLiftedWhiteFill = RGB(218, 218, 85);

class ChessBoardPictureTest : public ChessTable
{
protected:
    // A pixel inside the base of whatever stands on the screen square: the middle of the square
    // object, just above its bottom edge.
    COLORREF BaseOf(int screenRow, int screenColumn)
    {
        const ChessRect r = ChessSquareRect(screenRow, screenColumn);
        return BoardPixel(r.left + r.width / 2, r.top + r.height - 4);
    }
    // The middle of a screen square: halfway between its edges, on its column's middle line.
    COLORREF CentreOf(int screenRow, int screenColumn)
    {
        const int top = screenRow == 0 ? kChessBoardTop : kChessRowEdges[screenRow - 1];
        const int y = (top + kChessRowEdges[screenRow]) / 2;
        const int v = 311 - y;
        const int x = ((1158 - v) * 185 * (2 * screenColumn + 1) / 8 + 185 * v) / 1158 + 24;
        return BoardPixel(x, y);
    }
    void Shoot(const std::string& name)
    {
        Board().UpdateWindow();
        const std::string shot = testing::TempDir() + name;
        ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(Board().GetSafeHwnd(), shot));
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            EXPECT_TRUE(test::SamePicture(reference, shot)) << name;
        }
    }
};

TEST_F(ChessBoardPictureTest, EverySquaresMiddleShowsItsColourInBothViews)
{
    for (int seat : {1, 2}) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        Start(seat);
        // An empty board: only the background shows on the squares.
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                Game().Model().SetSquare(row, column, kChessEmpty, true);
        Board().UpdateWindow();
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                // a1 (board row 7, column 0) is dark; a square's colour is the same in both views.
                const bool dark = (row + column) % 2 == 1;
                EXPECT_EQ(CentreOf(row, column), dark ? kDarkSquare : kLightSquare) << row << "," << column;
            }
        Context().Group()->EndGame();
        Pump();
    }
}

TEST_F(ChessBoardPictureTest, TheStartPositionInBothViews)
{
    struct Case
    {
        int seat;
        const char* png;
    };
    for (const Case& c : {Case{1, "chess_start_white.png"}, Case{2, "chess_start_black.png"}}) {
        SCOPED_TRACE(c.png);
        Start(c.seat);
        Board().UpdateWindow();
        // The near row holds the viewer's own pieces, the far one the other side's; the middle is
        // empty.
        const COLORREF own = c.seat == 1 ? kWhiteFill : kBlackFill;
        const COLORREF other = c.seat == 1 ? kBlackFill : kWhiteFill;
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(BaseOf(7, column), own) << column;
            EXPECT_EQ(BaseOf(0, column), other) << column;
        }
        EXPECT_EQ(CentreOf(4, 4), kLightSquare);
        Shoot(c.png);
        Context().Group()->EndGame();
        Pump();
    }
}

TEST_F(ChessBoardPictureTest, ALiftedPieceACaptureAndAFallenKing)
{
    CChessGame& game = Start(1);
    CChessModel& model = game.Model();
    model.LiftPiece(7, 6, kChessWhiteKnight);
    Board().UpdateWindow();
    EXPECT_EQ(BaseOf(7, 6), kLiftedWhiteFill);
    EXPECT_EQ(BaseOf(7, 1), kWhiteFill);
    Shoot("chess_lifted.png");

    // The knight takes a black pawn brought to f3 (row 5, column 5); two frames in, the pawn
    // breaks up on its square and the knight still stands on g1.
    model.PutBackPiece(7, 6, kChessWhiteKnight);
    model.SetSquare(5, 5, kChessBlackPawn, true);
    model.ApplyMove(ChessMove{7, 6, 5, 5, kChessWhiteKnight, kChessBlackPawn}, true, false);
    Tick();
    Tick();
    ASSERT_TRUE(game.CaptureSprite()->IsActive());
    EXPECT_EQ(BaseOf(7, 6), kWhiteFill);
    Shoot("chess_capture.png");
    game.FinishAnimations();

    // Player 0 won: black's king lies on e8.
    game.GameOver(0, false);
    for (int i = 0; i < 14; ++i)
        Tick();
    ASSERT_TRUE(game.KingFallSprite()->IsActive());
    Shoot("chess_fallen_king.png");
}

} // namespace
