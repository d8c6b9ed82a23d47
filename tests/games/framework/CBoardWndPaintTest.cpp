/*
 * Checks what the board puts on its window, by reading single pixels and by comparing saved
 * pictures with references. Painting happens through the message pump or through Repaint, which
 * redraws one area at once. The tests cover the drawing order, the limits of an update area, and
 * the bitmaps behind a paint: background and sprite strips are made again when the display depth
 * changes, and a background that could not be loaded is tried again at a later paint.
 */
#include "BoardTestKit.h"

#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CSprite.h"
#include "games/framework/CToggleButton.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/ZxResLibrary.h"
#include "tests/games/framework/echo/EchoBoard.h"
#include "tests/platform/present/ReferencePicture.h"

namespace {

using namespace boardtest;

class CBoardWndPaintTest : public BoardTest
{
protected:
    // Adds a picture with a single face, shown as state 0. The picture gets a plain pointer to the
    // face, so the fixture keeps the piece: m_faces is destroyed after TearDown has deleted the
    // board.
    CBoardButton* AddFace(CBoardWnd* board, int state, RECT at)
    {
        m_faces.emplace_back(game.CreatePieceOfType(("STATE" + std::to_string(state)).c_str(), "DIB"));
        auto* picture = new CBoardButton(at.left, at.top, at.right, at.bottom, board);
        picture->AddImage(m_faces.back().get());
        picture->SetState(0);
        board->AddPicture(picture);
        return picture;
    }
    void Repaint(CBoardWnd* board, RECT area)
    {
        board->InvalidateArea(area);
        // UpdateWindow paints before it returns, so the caller can read pixels without pumping.
        board->UpdateWindow();
    }

    std::vector<std::unique_ptr<CBoardPiece>> m_faces;
};

TEST_F(CBoardWndPaintTest, BackgroundThenPicturesInListOrderThenLabels)
{
    // A 60-wide board over a 40-wide background: the rest is the class's grey.
    CBoardWnd* board = MakeBoard(60, 30, 60, 30);
    AddFace(board, 0, {2, 2, 10, 10});
    AddFace(board, 1, {6, 6, 14, 14}); // over the first where they meet
    auto* label = new CBoardLabel(3, 4, 4, 40, 24, 0);
    label->SetText("WWW");
    label->SetColors(RGB(0, 0, 0), RGB(255, 0, 0));
    board->AddLabel(label);
    Pump();
    const HWND w = board->GetSafeHwnd();
    EXPECT_EQ(Pixel(w, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(w, 30, 28), kNavy);
    EXPECT_EQ(Pixel(w, 18, 28), kGreen);
    EXPECT_EQ(Pixel(w, 50, 5), kGrey);
    // (3, 3) lies in the first face alone and (13, 13) in the second alone; (7, 7), checked last,
    // is in both, where the later one wins.
    EXPECT_EQ(Pixel(w, 3, 3), kStateColors[0]);
    EXPECT_EQ(Pixel(w, 13, 13), kStateColors[1]);
    // The label's red text lies over both pictures and the background; its background stays
    // transparent.
    int red = 0, black = 0;
    // Counts over the label's own rectangle. Black is the colour given for the label's background,
    // so a single black pixel would mean that it had been filled.
    for (int y = 4; y < 24; ++y)
        for (int x = 4; x < 40; ++x) {
            red += Pixel(w, x, y) == RGB(255, 0, 0);
            black += Pixel(w, x, y) == RGB(0, 0, 0);
        }
    // A loose lower bound, so that the check does not hang on exact glyph shapes.
    EXPECT_GT(red, 20);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(Pixel(w, 7, 7), kStateColors[1]) << "left of the first letter's strokes";
}

TEST_F(CBoardWndPaintTest, OnlyTheUpdateAreaIsRedrawn)
{
    CBoardWnd* board = MakeBoard(40, 30, 100, 50); // centred at (30, 10)
    const HWND w = board->GetSafeHwnd();
    // Magenta marks written past the board's own drawing: a mark still there afterwards was not
    // repainted.
    HDC dc = GetDC(w);
    for (POINT p : {POINT{32, 12}, POINT{60, 30}, POINT{65, 35}})
        SetPixel(dc, p.x, p.y, RGB(255, 0, 255));
    ReleaseDC(w, dc);
    // Board (28, 18)-(38, 28) is window (58, 28)-(68, 38).
    Repaint(board, {28, 18, 32, 22});
    // With the origin at (30, 10), the area's edges 28, 18, 32, 22 become window 58, 28, 62, 32:
    // (60, 30) is inside, (65, 35) is not.
    EXPECT_EQ(Pixel(w, 60, 30), kNavy);
    EXPECT_EQ(Pixel(w, 65, 35), RGB(255, 0, 255));
    EXPECT_EQ(Pixel(w, 32, 12), RGB(255, 0, 255));
}

TEST_F(CBoardWndPaintTest, ADepthChangeRebuildsTheBackgroundAndTheCachedStrips)
{
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    game.Sprites().List().Start(board->GetSafeHwnd(), &game);
    CSprite sprite(board);
    SpriteStart start;
    start.stripId = kStrip;
    start.rect = {20, 10, 36, 26};
    start.stationary = 1;
    start.repeats = -1;
    sprite.Start(start);
    // Handles kept to tell a reused bitmap from one made again.
    const HGDIOBJ background = board->Background();
    const HGDIOBJ strip = game.Sprites().Cache().Find(kStrip)->strip->GetSafeHandle();

    Repaint(board, {0, 0, 40, 30});
    EXPECT_EQ(board->Background(), background) << "same depth, nothing made again";
    SetDisplayBitsPerPixelForTest(16);
    Repaint(board, {0, 0, 40, 30});
    EXPECT_NE(board->Background(), background);
    EXPECT_NE(game.Sprites().Cache().Find(kStrip)->strip->GetSafeHandle(), strip);
    EXPECT_EQ(Pixel(board->GetSafeHwnd(), 5, 5), kGreen);
    // One step goes on to the second of the strip's four 16 x 16 frames; (28, 18) is the middle of
    // the sprite's rectangle.
    sprite.Step();
    EXPECT_EQ(Pixel(board->GetSafeHwnd(), 28, 18), kFrameColors[1]) << "the rebuilt strip draws";
}

TEST_F(CBoardWndPaintTest, AMissingBackgroundPaintsWithoutOneAndIsTriedAgainAtTheNextPaint)
{
    // Made while a module without the picture is current: no background.
    test::ZxResLibrary other;
    const HMODULE own = GetCurrentResourceModule();
    SetCurrentResourceModule(other.get());
    // MakeBoard pumps, so the first paint also happens while the other module is current and finds
    // no picture.
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    EXPECT_EQ(board->Background(), nullptr);
    EXPECT_EQ(Pixel(board->GetSafeHwnd(), 30, 20), kGrey);
    SetCurrentResourceModule(own);
    // No call asks for the background to be loaded again; a paint with the right module current is
    // enough.
    Repaint(board, {0, 0, 40, 30});
    EXPECT_NE(board->Background(), nullptr);
    EXPECT_EQ(Pixel(board->GetSafeHwnd(), 30, 20), kNavy);
}

TEST_F(CBoardWndPaintTest, LabelStylesAsAPicture)
{
    // The missing background leaves the class's grey behind the labels. They start 24 pixels apart
    // and are 20 high, so the last one runs from 76 to 96 and fits the board's 100.
    CBoardWnd* board = MakeBoard(220, 100, 220, 100, kMissing);
    const char* texts[] = {"Courier 0", "Arial 1", "Times 2", "Context 5"};
    const int styles[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        auto* label = new CBoardLabel(i, 4, 4 + 24 * i, 216, 24 + 24 * i, styles[i]);
        label->SetText(texts[i]);
        board->AddLabel(label);
    }
    board->SetLabelColors(1, RGB(255, 255, 255), RGB(0, 0, 160));
    Pump();
    const std::string shot = testing::TempDir() + "board_labels.png";
    ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(board->GetSafeHwnd(), shot));
    const std::string reference = ZX_TEST_DATA_DIR "/reference/board_labels.png";
    // When UpdateReference returns true the comparison is skipped, as the reference then comes
    // from this very shot.
    if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
        EXPECT_TRUE(test::SamePicture(reference, shot));
    }
}

TEST_F(CBoardWndPaintTest, TheEchoBoardAtTheGamesThreeSizes)
{
    for (int width : {420, 460, 500}) {
        SCOPED_TRACE(width);
        MakeHost(width, echogame::kBoardHeight);
        std::vector<std::unique_ptr<CBoardPiece>> faces;
        CBoardWnd* board = echogame::MakeEchoBoard(game, CWnd::FromHandle(m_host), width, "Echo table", faces);
        board->MoveWindow(0, 0, width, echogame::kBoardHeight);
        board->ShowWindow(SW_SHOW);
        Pump();
        const HWND w = board->GetSafeHwnd();
        // The rim, the button's normal face; the 460-wide picture is cut on a narrower board
        // (its table at the last column), and a wider one shows the class background beyond it.
        EXPECT_EQ(Pixel(w, 2, 2), RGB(0, 72, 0));
        EXPECT_EQ(Pixel(w, 230, 270), RGB(182, 182, 182));
        // Column 419 falls on the table of the cut picture, column 459 on its rim, and column 499
        // beyond it.
        const COLORREF lastColumn = width < 460 ? RGB(0, 145, 85) : width == 460 ? RGB(0, 72, 0) : kGrey;
        EXPECT_EQ(Pixel(w, width - 1, 100), lastColumn);
        const std::string name = "echo_board_" + std::to_string(width) + ".png";
        const std::string shot = testing::TempDir() + name;
        ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(w, shot));
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            EXPECT_TRUE(test::SamePicture(reference, shot));
        }
        // The board goes before its faces, which last until the end of this pass of the loop.
        delete board;
        DestroyWindow(m_host);
    }
}

} // namespace
