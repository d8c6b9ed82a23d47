#include "LorvexBoardKit.h"

#include "games/framework/Mt19937.h"

namespace lorvextest {
namespace {

using namespace lorvex;
using Sounds = std::vector<std::string>;
using Sprites = std::vector<SpriteNote>;

class CTrelvGameChainsTest : public LorvexBoardTest
{
protected:
    LorvexPoint Slot(int location, int slot) const { return game->Geometry().PiecePosition(location, slot - 1); }
    static LorvexPoint Less(LorvexPoint p, int dx, int dy) { return {p.x - dx, p.y - dy}; }
    LorvexPoint TopLeft(int side, int identity) const
    {
        const CBoardButton* piece = game->PiecePicture(side, identity);
        return {piece->Rect().left, piece->Rect().top};
    }
    // A side-0 piece on point 3 hits the side-1 blot on point 6 with the 3.
    void HitPosition()
    {
        Position({{3, 1}, {26, 14}, {6, -1}, {27, -14}}, 3, 4);
    }
    // The hit as it ends: counts, and both pieces' pictures at their new places.
    void ExpectHitDone()
    {
        const LorvexBoard& board = game->Model().Board();
        EXPECT_EQ(board.Count(3), 0);
        EXPECT_EQ(board.Count(6), 1);
        EXPECT_EQ(board.Count(kLorvexBar1), -1);
        EXPECT_EQ(TopLeft(1, 0), Slot(kLorvexBar1, 1));
        EXPECT_EQ(game->PiecePicture(1, 0)->GetState(), 1);
        EXPECT_EQ(TopLeft(0, 0), Slot(6, 1));
        EXPECT_EQ(game->PiecePicture(0, 0)->GetState(), 1);
    }
};

// roll -> 1 -> 2 -> 3 on the clock in both views; step 3 shows the faces and says the roll.
TEST_F(CTrelvGameChainsTest, ARollRunsItsThreeSpritesThenShowsTheFaces)
{
    struct Case
    {
        int seat;
        int die1, die2;
        Sounds sounds;
    };
    const Case cases[] = {
        {1, 6, 6, {kDiceSound, kDoubleSixSound}}, {1, 2, 1, {kDiceSound, kOneTwoSound}},
        {2, 1, 2, {kDiceSound, kOneTwoSound}},     {2, 3, 5, {kDiceSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.seat << " dice " << c.die1 << c.die2);
        Seat(c.seat);
        const int b = game->Geometry().Layout().bar;
        game->ShowDice(c.die1, c.die2, true, true, true);
        EXPECT_EQ(game->DiePicture(0)->GetState(), 0) << "the faces wait for the end of the roll";
        RunChain();
        const Sprites expected{{'A', 500, 103, 40, {b + 141, 150}, {b + 34, 150}, 1},
                               At('B', 503, 92, 45, {b + 24, 144}, 2), At('A', 504, 95, 49, {b + 87, 140}, 3)};
        EXPECT_EQ(game->sprites, expected);
        EXPECT_EQ(game->sounds, c.sounds);
        EXPECT_EQ(game->DiePicture(0)->GetState(), c.die1);
        EXPECT_EQ(game->DiePicture(1)->GetState(), c.die2);
        EXPECT_EQ(game->DiePicture(0)->Rect().left, b + 119);
        EXPECT_EQ(game->DiePicture(1)->Rect().top, 146);
        EXPECT_EQ(game->Model().Dice().Uses1(), c.die1 == c.die2 ? 2 : 1);
    }
}

// A roll that leaves no legal move groans: u mod 3 of the dice generator picks the groan.
TEST_F(CTrelvGameChainsTest, ARollWithoutALegalMoveGroansByTheGenerator)
{
    std::vector<bool> heard(3, false);
    for (uint32_t seed = 1; seed < 40 && !(heard[0] && heard[1] && heard[2]); ++seed) {
        Seat(1, seed);
        // Side 0 waits on the bar in front of six closed points.
        Position({{kLorvexBar0, 1}, {26, 14}, {0, -2}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {27, -3}}, 0, 0);
        game->Model().Dice().SetUp(seed);
        const uint32_t u = Mt19937(seed).NextRandom();
        game->ShowDice(3, 5, true, false, true);
        EXPECT_EQ(game->sounds, (Sounds{kDiceSound, kGroanSounds[u % 3]})) << "seed " << seed;
        heard[u % 3] = true;
    }
    EXPECT_EQ(heard, std::vector<bool>(3, true));
}

// A hit: eat -> 4 -> 5 -> 6 -> 7, the hit piece arriving on its bar before the mover slides.
TEST_F(CTrelvGameChainsTest, AHitRunsEatThenTheBarThenTheSlideAndTheLanding)
{
    Seat(1);
    HitPosition();
    ASSERT_TRUE(game->MoveLocally(3, 6));
    EXPECT_EQ(game->Model().Board().Count(6), 0) << "the hit piece leaves at once";
    RunChain();
    const Sprites expected{At('A', 502, 25, 25, Slot(6, 1), 4),
                           At('B', 506, 30, 37, Less(Slot(kLorvexBar1, 1), 3, 6), 5),
                           {'A', 509, 31, 31, {Slot(3, 1).x - 3, Slot(3, 1).y - 3}, {Slot(6, 1).x - 3, Slot(6, 1).y - 3}, 6},
                           At('B', 513, 31, 31, Less(Slot(6, 1), 3, 3), 7)};
    EXPECT_EQ(game->sprites, expected);
    EXPECT_EQ(game->sounds, (Sounds{kEatSound, kMoveSound}));
    ExpectHitDone();
}

// Bearing off the last piece: strips 507 and 511 with "WAV_OUT", then the victory; a loser with a
// piece in its start tray makes it a triple game, and the game is over.
TEST_F(CTrelvGameChainsTest, BearingOffTheLastPieceEndsInTheVictoryAndGameOver)
{
    Seat(1);
    Position({{22, 1}, {kLorvexBorneOff0, 14}, {27, -15}}, 5, 2);
    ASSERT_TRUE(game->MoveLocally(22, kLorvexBorneOff0));
    RunChain();
    ASSERT_GE(game->sprites.size(), 2u);
    const LorvexPoint tray = Slot(kLorvexBorneOff0, 15);
    const Sprites bearOff{{'A', 507, 32, 32, {Slot(22, 1).x - 4, Slot(22, 1).y - 16}, {tray.x - 4, tray.y - 16}, 6},
                          At('B', 511, 32, 32, Less(tray, 4, 23), 7)};
    EXPECT_EQ(Sprites(game->sprites.begin(), game->sprites.begin() + 2), bearOff);
    EXPECT_EQ(game->sounds, (Sounds{kOutSound, kVictorySound, kTripleGameSound}));
    EXPECT_TRUE(game->GameOver());
    EXPECT_EQ(game->PiecePicture(0, 0)->GetState(), 3) << "edge-on in the borne-off tray";
    EXPECT_EQ(TopLeft(0, 0), tray);
}

// The victory's five sprites at the places of each winner and view.
TEST_F(CTrelvGameChainsTest, TheVictoryPlaysWhereTheWinnerAndTheViewPutIt)
{
    struct Case
    {
        int winner;
        int seat;
        int column; // of the strips: 515 + column
        LorvexPoint places[5];
    };
    const Case cases[] = {
        {0, 1, 0, {{2, 190}, {38, 190}, {93, 190}, {150, 190}, {196, 190}}},
        {0, 2, 1, {{347, 32}, {288, 32}, {225, 32}, {182, 32}, {162, 32}}},
        {1, 1, 2, {{4, 32}, {40, 32}, {95, 32}, {152, 32}, {198, 32}}},
        {1, 2, 3, {{345, 190}, {286, 190}, {223, 190}, {180, 190}, {160, 190}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "winner " << c.winner << " seat " << c.seat);
        Seat(c.seat);
        const int sign = c.winner == 0 ? 1 : -1;
        const int from = c.winner == 0 ? 23 : 0;
        const int tray = LorvexBorneOffOf(c.winner);
        Position({{from, sign}, {tray, 14 * sign}, {LorvexStartTrayOf(1 - c.winner), -15 * sign}}, 1, 2);
        LorvexMoveRecord record;
        record.side = c.winner;
        record.from = from;
        record.to = tray;
        record.fromCountBefore = sign;
        record.toCountAfter = 15 * sign;
        record.hitBar = LorvexBarOf(1 - c.winner);
        record.movedIdentity = 0;
        record.bottomIdentity = 1;
        record.kind = kLorvexPlainMove;
        record.end = kLorvexTripleGame;
        game->ApplyMove(record, true);
        RunChain();
        ASSERT_EQ(game->sprites.size(), 7u);
        const int strips[] = {515, 519, 519, 523, 527};
        const int sizes[][2] = {{60, 36}, {80, 38}, {80, 38}, {77, 57}, {51, 57}};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(game->sprites[size_t(2 + k)],
                      At(k % 2 == 0 ? 'A' : 'B', strips[k] + c.column, sizes[k][0], sizes[k][1], c.places[k], 8 + k))
                << "step " << 7 + k;
        EXPECT_TRUE(game->GameOver());
    }
}

// Fast-forward completes a running chain at once; a new game stops it where it is.
TEST_F(CTrelvGameChainsTest, FastForwardCompletesAChainAndANewGameStopsIt)
{
    Seat(1);
    HitPosition();
    ASSERT_TRUE(game->MoveLocally(3, 6));
    Tick();
    ASSERT_TRUE(game->AnimationRunning());
    game->FastForward();
    EXPECT_FALSE(game->AnimationRunning());
    EXPECT_EQ(game->sprites.size(), 1u) << "the skipped steps start no sprite";
    EXPECT_EQ(game->sounds, (Sounds{kEatSound, kMoveSound}));
    ExpectHitDone();

    HitPosition();
    ASSERT_TRUE(game->MoveLocally(3, 6));
    game->sprites.clear();
    game->StopAnimations();
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_TRUE(game->sprites.empty()) << "no step followed the stopped sprite";
    EXPECT_EQ(game->Model().Board().Count(6), 0) << "the chain was not finished";
}

// With visual effects off a roll and a move show at once: no sprites, no move sounds; the end
// of a game still sounds and sets game over.
TEST_F(CTrelvGameChainsTest, WithVisualEffectsOffEverythingShowsAtOnce)
{
    Seat(1);
    game->OnBoardCommand(kVisualToggle);
    ASSERT_FALSE(game->VisualOn());
    game->ShowDice(6, 6, true, true, true);
    EXPECT_EQ(game->DiePicture(0)->GetState(), 6);
    EXPECT_EQ(game->sounds, (Sounds{kDiceSound, kDoubleSixSound}));

    game->sounds.clear();
    HitPosition();
    ASSERT_TRUE(game->MoveLocally(3, 6));
    ExpectHitDone();

    Position({{22, 1}, {kLorvexBorneOff0, 14}, {6, -1}, {kLorvexBorneOff1, -1}, {27, -13}}, 5, 2);
    ASSERT_TRUE(game->MoveLocally(22, kLorvexBorneOff0));
    EXPECT_EQ(game->PiecePicture(0, 0)->GetState(), 3);
    EXPECT_TRUE(game->GameOver());
    EXPECT_TRUE(game->sprites.empty());
    EXPECT_EQ(game->sounds, Sounds{}) << "a single game has no end sound";

    game->ResetPosition(); // a new game
    Position({{22, 1}, {kLorvexBorneOff0, 14}, {6, -15}}, 5, 2);
    ASSERT_TRUE(game->MoveLocally(22, kLorvexBorneOff0));
    EXPECT_EQ(game->sounds, Sounds{kGammonSound});
    EXPECT_TRUE(game->sprites.empty());
}

} // namespace
} // namespace lorvextest
