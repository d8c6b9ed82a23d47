/*
 * These tests drive the table through captures, fallen kings, check and last-move flashes, the
 * turn marker and the effect switches, and read the result from picture names, object states and
 * sprite activity. Two plain tests first check the sprite start records that ChessCaptureStart and
 * ChessKingFallStart compute, without a table. The others begin with Start, which sets up a game,
 * and then advance time in one of two units: Tick is a timer tick and runs the game twice, while
 * OnTick is a single game tick. Counts of the two are therefore not interchangeable.
 */
#include "ChessTableFixture.h"

#include "games/chess/board/ChessPictureList.h"
#include "games/chess/board/ChessSpriteStarts.h"
#include "games/framework/CSprite.h"

namespace {

using namespace chesstest;

// Comparing rectangles as strings lets one expectation cover all four edges and print them when it
// fails.
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The strip of a captured piece by kind, colour and size (the size of the capture square's screen
// row), over that square's object, played once.
TEST(ChessSpriteStartsTest, CaptureStartsByKindColourAndSize)
{
    struct Kind
    {
        int32_t white;
        // Distance of the kind's first strip from strip 500. Each kind owns eight strips in a row:
        // four sizes for the black piece, then four for the white one.
        int offset;
    };
    const Kind kinds[] = {{kChessWhiteBishop, 0},
                          {kChessWhiteKnight, 8},
                          {kChessWhitePawn, 16},
                          {kChessWhiteQueen, 24},
                          {kChessWhiteRook, 32}};
    for (const Kind& kind : kinds)
        for (bool whitePiece : {true, false})
            for (int size = 1; size <= 4; ++size)
                for (bool whiteSide : {true, false}) {
                    // Two neighbouring screen rows share a size, and size 1 is the nearest. The
                    // formula picks the nearer row of each pair.
                    const int screenRow = 7 - 2 * (size - 1); // rows 7, 5, 3, 1
                    // Black's view turns the board round, so the row is mirrored to keep the
                    // capture on the same screen row in both views. For size 2 the screen row is
                    // 5, which is board row 5 for white and board row 2 for black.
                    const int row = whiteSide ? screenRow : 7 - screenRow;
                    // The captured piece stands at column 5, where the strip must play; column 2
                    // is only where the mover comes from. A black piece's code is the white one's
                    // plus 1.
                    ChessCapture capture{row, 2, row, 5, whitePiece ? kind.white : kind.white + 1, 0, 3};
                    const SpriteStart s = ChessCaptureStart(capture, whiteSide);
                    SCOPED_TRACE(std::to_string(kind.white) + (whitePiece ? " white" : " black") + " size " +
                                 std::to_string(size) + (whiteSide ? " white view" : " black view"));
                    // A white knight at size 3 gives 500 + 8 + 4 + 3 - 1 = 514, and a black rook
                    // at size 1 gives 500 + 32 + 0 + 1 - 1 = 532.
                    EXPECT_EQ(s.stripId, 500 + kind.offset + (whitePiece ? 4 : 0) + size - 1);
                    const ChessScreenSquare screen = ChessScreenOf(row, 5, whiteSide);
                    const ChessRect r = ChessSquareRect(screen.row, screen.column);
                    EXPECT_EQ(Text(s.rect), Text(RECT{r.left, r.top, r.left + r.width, r.top + r.height}));
                    // Checking the size against the row tables as well ties the strip to its
                    // screen row independently of ChessSquareRect.
                    EXPECT_EQ(s.rect.right - s.rect.left, kChessSquareWidths[screen.row]);
                    EXPECT_EQ(s.rect.bottom - s.rect.top, kChessSquareHeights[screen.row]);
                    EXPECT_EQ(s.stationary, 1);
                    EXPECT_EQ(s.repeats, 0);
                    EXPECT_EQ(s.masked, 1);
                    EXPECT_EQ(s.rate, 12);
                    EXPECT_EQ(s.endX, 0);
                    EXPECT_EQ(s.endY, 0);
                    EXPECT_EQ(s.length, 28);
                    EXPECT_EQ(s.loopFrame, 0);
                    EXPECT_EQ(s.steps, 0);
                    EXPECT_TRUE(IsRectEmpty(&s.clip));
                }
}

// The strip is 600 plus 4 for a white king plus size - 1, so the white king at size 3 is 606. The
// size follows the screen row and not the board row: the same black king on row 0 uses strip 603
// in white's view and 600 in black's.
TEST(ChessSpriteStartsTest, KingFallStartsByColourAndSize)
{
    struct Case
    {
        const char* name;
        ChessSquare king;
        bool blackFalls, whiteSide;
        int strip, loopFrame;
        RECT rect;
    };
    // Each rectangle is 54 wide at every size, while its height is that of the square objects on
    // the screen row, from 53 on row 0 to 69 on row 7. In black's view column 4 becomes screen
    // column 3, which moves the rectangle to the left.
    const Case cases[] = {
        {"black king far in white's view", {0, 4}, true, true, 603, 8, {199, -1, 253, 52}},
        {"black king near in black's view", {0, 4}, true, false, 600, 7, {158, 240, 212, 309}},
        {"white king near in white's view", {7, 4}, false, true, 604, 8, {205, 240, 259, 309}},
        {"white king far in black's view", {7, 4}, false, false, 607, 9, {164, -1, 218, 52}},
        {"black king at size 2", {4, 4}, true, true, 601, 7, {202, 119, 256, 184}},
        {"white king at size 3", {3, 4}, false, true, 606, 9, {201, 88, 255, 146}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteStart s = ChessKingFallStart(c.king, c.blackFalls, c.whiteSide);
        EXPECT_EQ(s.stripId, c.strip);
        EXPECT_EQ(s.loopFrame, c.loopFrame);
        EXPECT_EQ(Text(s.rect), Text(c.rect));
        // Unlike a capture, which has 0 here and ends by itself, the fall goes on until
        // FinishAnimations stops it.
        EXPECT_EQ(s.repeats, -1);
        EXPECT_EQ(s.stationary, 1);
        EXPECT_EQ(s.masked, 1);
        EXPECT_EQ(s.rate, 12);
        EXPECT_EQ(s.length, 8);
    }
}

class ChessBoardAnimationTest : public ChessTable
{
protected:
    const std::string& NameOn(int screenRow, int screenColumn)
    {
        // The function returns a reference, so the text for a square without a picture has to
        // outlive the call. A negative list entry means such a square.
        static const std::string empty = "(empty)";
        const int entry = ListEntryOn(screenRow, screenColumn);
        return entry < 0 ? empty : ChessPictureNames()[entry];
    }
    // White's rook takes a black knight on row 4 (in white's view the screen squares are the
    // board's).
    void RookTakesKnight()
    {
        CChessModel& model = Game().Model();
        model.SetSquare(4, 0, kChessWhiteRook, true);
        model.SetSquare(4, 5, kChessBlackKnight, true);
        model.ApplyMove(ChessMove{4, 0, 4, 5, kChessWhiteRook, kChessBlackKnight}, true, false);
    }
    void TickUntilStill(CSprite* sprite)
    {
        // The limit of 20 ticks turns a sprite that never ends into a failed expectation in the
        // caller instead of an endless loop.
        for (int i = 0; i < 20 && sprite->IsActive(); ++i)
            Tick();
    }
};

TEST_F(ChessBoardAnimationTest, ACaptureKeepsTheMoverOnItsSquareUntilItsAnimationEnds)
{
    CChessGame& game = Start();
    RookTakesKnight();
    ASSERT_TRUE(game.CaptureSprite()->IsActive());
    EXPECT_EQ(NameOn(4, 0), "GIF_R_W_2");
    // The target square is already empty while the strip plays over it, so for this time neither
    // piece has a picture there.
    EXPECT_EQ(NameOn(4, 5), "(empty)");
    // The taken knight shows in the upper strip's first knight slot at once.
    EXPECT_EQ(game.StripObject(kChessOpponentLossStrip, 3)->GetState(), 1);
    Tick();
    Tick();
    EXPECT_EQ(NameOn(4, 0), "GIF_R_W_2");
    TickUntilStill(game.CaptureSprite());
    EXPECT_FALSE(game.CaptureSprite()->IsActive());
    EXPECT_EQ(NameOn(4, 0), "(empty)");
    EXPECT_EQ(NameOn(4, 5), "GIF_R_W_2");

    // Without visual effects the capture is shown at once.
    game.OnBoardCommand(CChessGame::kVisualCommand);
    EXPECT_FALSE(game.VisualEffects());
    game.Model().SetSquare(2, 5, kChessBlackBishop, true);
    game.Model().ApplyMove(ChessMove{4, 5, 2, 5, kChessWhiteRook, kChessBlackBishop}, true, false);
    EXPECT_FALSE(game.CaptureSprite()->IsActive());
    EXPECT_EQ(NameOn(4, 5), "(empty)");
    // The size in the name follows the screen row as 4 - row / 2: row 2 gives 3, where row 4 gave
    // 2.
    EXPECT_EQ(NameOn(2, 5), "GIF_R_W_3");
    // A strip's slots run queen, two rooks, two knights, two bishops, eight pawns, so the first
    // bishop is slot 5 and the first knight slot 3.
    EXPECT_EQ(game.StripObject(kChessOpponentLossStrip, 5)->GetState(), 1);
}

TEST_F(ChessBoardAnimationTest, FinishAnimationsCompletesTheCaptureAndRaisesTheFallenKing)
{
    CChessGame& game = Start();
    RookTakesKnight();
    Tick();
    // Stopping after a single tick must leave the same board as letting the strip run out: the
    // mover's picture goes to the target square.
    game.FinishAnimations();
    EXPECT_FALSE(game.CaptureSprite()->IsActive());
    EXPECT_EQ(NameOn(4, 0), "(empty)");
    EXPECT_EQ(NameOn(4, 5), "GIF_R_W_2");

    // Player 1 won: white's king falls on its square and keeps rocking until stopped.
    game.GameOver(1, false);
    ASSERT_TRUE(game.KingFallSprite()->IsActive());
    // The sprite draws the king during the fall, so the square beneath must not show a standing
    // one too.
    EXPECT_EQ(NameOn(7, 4), "(empty)");
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_TRUE(game.KingFallSprite()->IsActive());
    game.FinishAnimations();
    EXPECT_FALSE(game.KingFallSprite()->IsActive());
    EXPECT_EQ(NameOn(7, 4), "GIF_K_W_1");

    // A lifted king comes back in its plain picture; a draw fells no king.
    game.Model().LiftPiece(0, 4, kChessBlackKing);
    EXPECT_EQ(NameOn(0, 4), "GIF_K_B_H_4");
    game.GameOver(0, false);
    game.FinishAnimations();
    EXPECT_EQ(NameOn(0, 4), "GIF_K_B_4");
    game.GameOver(0, true);
    EXPECT_FALSE(game.KingFallSprite()->IsActive());
    EXPECT_EQ(NameOn(0, 4), "GIF_K_B_4");
}

// The check flash: empty, shown, empty, shown on every fifth tick, then it stays shown; any write
// to a square ends it at once with the king shown.
TEST_F(ChessBoardAnimationTest, TheCheckFlashBlinksTwiceAndAnyWriteEndsIt)
{
    CChessGame& game = Start();
    const std::vector<const char*> expected = {"(empty)",   "GIF_K_W_1", "(empty)",
                                               "GIF_K_W_1", "GIF_K_W_1", "GIF_K_W_1"};
    std::vector<std::string> seen;
    game.FlashCheck(7, 4);
    // Each step samples the square after five more game ticks. OnTick is called directly because
    // Tick would advance two at a time and miss the fifth.
    for (size_t step = 0; step < expected.size(); ++step) {
        for (int i = 0; i < 5; ++i)
            game.OnTick();
        seen.push_back(NameOn(7, 4));
    }
    EXPECT_EQ(seen, std::vector<std::string>(expected.begin(), expected.end()));

    for (bool lastMove : {false, true}) {
        SCOPED_TRACE(lastMove ? "last move" : "check");
        if (lastMove)
            game.FlashLastMove(7, 4, kChessWhiteKing);
        else
            game.FlashCheck(7, 4);
        for (int i = 0; i < 5; ++i)
            game.OnTick();
        // The write below proves something only if it comes during a dark phase, so the test stops
        // here if the flash has not begun.
        ASSERT_EQ(NameOn(7, 4), "(empty)");
        // The square written is another one and was empty before, so even a write that changes
        // nothing visible ends the flash.
        game.Model().SetSquare(4, 4, kChessEmpty, true);
        EXPECT_EQ(NameOn(7, 4), "GIF_K_W_1");
        // Twenty ticks cover four more phases, enough for a flash that was merely interrupted to
        // go dark again.
        for (int i = 0; i < 20; ++i)
            game.OnTick();
        EXPECT_EQ(NameOn(7, 4), "GIF_K_W_1");
    }
}

// During the local player's turn the own marker is dark for 3 of every 36 ticks of the game,
// which runs twice per 80 ms timer tick.
TEST_F(ChessBoardAnimationTest, TheOwnTurnMarkerBlinksOnTheTimer)
{
    // Seat 2 is player 1, so turn 1 is the local player's and turn 0 the opponent's.
    CChessGame& game = Start(2);
    game.SetTurn(1);
    ASSERT_TRUE(game.InputFlag());
    EXPECT_EQ(game.TurnMarker(true)->GetState(), 1);
    EXPECT_EQ(game.TurnMarker(false)->GetState(), 0);
    std::vector<int> shown;
    // Timer tick n ends on game tick 2n, so 36 of them span two full blink periods.
    for (int tick = 1; tick <= 36; ++tick) {
        Tick();
        shown.push_back(game.TurnMarker(true)->GetState());
    }
    // Game ticks 33 to 35 of each 36 are dark: timer ticks 17 and 35 end on a dark one.
    std::vector<int> expected(36, 1);
    // Tick 17 ends on game tick 34, and tick 35 on 70, which is 34 in the second period. Ticks 16
    // and 18 end on 32 and 36, both lit. The list counts from 0, hence 16 and 34.
    expected[16] = expected[34] = 0;
    EXPECT_EQ(shown, expected);

    // The opponent's turn: the other marker, no input, no blink.
    game.SetTurn(0);
    EXPECT_FALSE(game.InputFlag());
    EXPECT_EQ(game.TurnMarker(true)->GetState(), 0);
    EXPECT_EQ(game.TurnMarker(false)->GetState(), 1);
    // Forty game ticks are more than one period, so a blink still running would have lit the own
    // marker again.
    for (int i = 0; i < 40; ++i)
        game.OnTick();
    EXPECT_EQ(game.TurnMarker(true)->GetState(), 0);
}

TEST_F(ChessBoardAnimationTest, TheBoardCommandsSwitchSoundAndVisualEffects)
{
    CChessGame& game = Start();
    // One command serves both directions, so each is sent twice. The player's mute state must
    // follow the sound flag as its opposite.
    game.OnBoardCommand(CChessGame::kSoundCommand);
    EXPECT_FALSE(game.SoundEffects());
    EXPECT_TRUE(game.Sounds()->IsMuted());
    game.OnBoardCommand(CChessGame::kSoundCommand);
    EXPECT_TRUE(game.SoundEffects());
    EXPECT_FALSE(game.Sounds()->IsMuted());
    game.OnBoardCommand(CChessGame::kVisualCommand);
    EXPECT_FALSE(game.VisualEffects());
    game.OnBoardCommand(CChessGame::kVisualCommand);
    EXPECT_TRUE(game.VisualEffects());
}

} // namespace
