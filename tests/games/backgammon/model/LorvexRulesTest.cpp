// The rules against positions worked out by hand: every play of a roll from a position, single
// moves, entering, hits, bearing off and the result of a game.
#include "LorvexModelFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every end position (by counts) of the plays of the model's dice: moves are made until the
// mover has no move left or the turn's dice are done (a 1-2 stops before its doublet choice).
void CollectPlays(const CLorvexModel& model, std::set<LorvexCounts>& ends)
{
    CLorvexModel probe = model;
    const auto moves = LegalMoves(probe);
    if (moves.empty()) {
        ends.insert(CountsOf(model));
        return;
    }
    for (const auto& [from, to] : moves) {
        CLorvexModel next = model;
        const auto record = next.MakeMove(from, to);
        ASSERT_TRUE(record) << from << "->" << to;
        if (next.StepAfterMove(*record) == LorvexNextStep::Move)
            CollectPlays(next, ends);
        else
            ends.insert(CountsOf(next));
    }
}

std::set<LorvexCounts> PlaysOf(const CLorvexModel& model)
{
    std::set<LorvexCounts> ends;
    CollectPlays(model, ends);
    return ends;
}

CLorvexModel StartPosition(int side, int32_t die1, int32_t die2)
{
    CLorvexModel model(side);
    model.ResetPosition(nullptr);
    model.Dice().Show(die1, die2);
    if ((die1 == 1 && die2 == 2) || (die1 == 2 && die2 == 1))
        model.SetDoubletState(kLorvexOneTwoPlaying);
    return model;
}

} // namespace

// From the start every piece enters: two dice give both entered (on d1 - 1 and d2 - 1) or one
// piece moved on (to d1 + d2 - 1); a doublet's four moves shared among entering pieces as 4,
// 3+1, 2+2, 2+1+1 or 1+1+1+1. Side 1 mirrors it from point 23 down.
TEST(LorvexRules, EveryRollFromTheStartHasTheHandCountedPlays)
{
    for (int side = 0; side <= 1; ++side) {
        // Point reached by a piece entered and moved n pips in all.
        auto at = [side](int pips) { return side == 0 ? pips - 1 : 24 - pips; };
        const int32_t sign = side == 0 ? 1 : -1;
        const int tray = LorvexStartTrayOf(side);
        const int32_t otherTray = side == 0 ? -15 : 15;
        const int otherTrayLocation = LorvexStartTrayOf(1 - side);
        for (int d1 = 1; d1 <= 6; ++d1) {
            for (int d2 = d1; d2 <= 6; ++d2) {
                const auto plays = PlaysOf(StartPosition(side, d1, d2));
                const std::string name =
                    "side " + std::to_string(side) + " " + std::to_string(d1) + "-" + std::to_string(d2);
                if (d1 != d2) {
                    const std::set<LorvexCounts> expected = {
                        CountsFrom({{at(d1), sign},
                                    {at(d2), sign},
                                    {tray, 13 * sign},
                                    {otherTrayLocation, otherTray}}),
                        CountsFrom({{at(d1 + d2), sign}, {tray, 14 * sign}, {otherTrayLocation, otherTray}}),
                    };
                    EXPECT_EQ(plays, expected) << name;
                } else {
                    EXPECT_EQ(plays.size(), 5u) << name;
                    EXPECT_TRUE(plays.count(
                        CountsFrom({{at(4 * d1), sign}, {tray, 14 * sign}, {otherTrayLocation, otherTray}})))
                        << name;
                    EXPECT_TRUE(plays.count(
                        CountsFrom({{at(d1), 4 * sign}, {tray, 11 * sign}, {otherTrayLocation, otherTray}})))
                        << name;
                }
            }
        }
    }
}

// Side 0 bearing off its last two pieces, on 20 and 22: the rearmost piece takes the larger die
// also when a smaller one would fit, and a piece in front of it bears off only by an exact die.
TEST(LorvexRules, BearOffPlaysAreTheHandCountedOnes)
{
    struct Case
    {
        int32_t die1, die2;
        std::set<LorvexCounts> ends;
    };
    auto ends = [](std::initializer_list<LorvexPlacement> own) {
        LorvexCounts counts = CountsFrom(own);
        counts[2] = -15;
        return counts;
    };
    const Case cases[] = {
        // 20 off takes the 6, then 22 is rearmost and takes the 5.
        {6, 5, {ends({{28, 15}})}},
        {6, 6, {ends({{28, 15}})}},
        // The 5 bears 20 off (4 pips) or 22 off after 20 -> 22; 22 off by its exact 2.
        {5, 2, {ends({{28, 15}}), ends({{22, 1}, {28, 14}})}},
        {2, 1, {ends({{22, 1}, {23, 1}, {28, 13}}), ends({{21, 1}, {28, 14}})}},
        {3, 1, {ends({{23, 2}, {28, 13}}), ends({{22, 1}, {28, 14}})}},
        // Four single steps shared: 4+0 and 2+2 both leave one piece on 22, 3+1 two on 23.
        {1, 1, {ends({{22, 1}, {28, 14}}), ends({{23, 2}, {28, 13}})}},
    };
    for (const auto& c : cases) {
        auto model = LorvexPosition(0, {{20, 1}, {22, 1}, {28, 13}, {2, -15}}, c.die1, c.die2);
        EXPECT_EQ(PlaysOf(model), c.ends) << c.die1 << "-" << c.die2;
    }
}

// Side 1 with a piece on its bar in front of side 0's points 18 to 21 closed: only a 1 (point 23)
// or a 2 (point 22) enters, and nothing else moves before it has.
TEST(LorvexRules, BarPlaysInFrontOfClosedPointsAreTheHandCountedOnes)
{
    struct Case
    {
        int32_t die1, die2;
        std::set<LorvexCounts> ends;
    };
    auto ends = [](std::initializer_list<LorvexPlacement> own) {
        LorvexCounts counts = CountsFrom(own);
        for (int point = 18; point <= 21; ++point)
            counts[size_t(point)] = 2;
        counts[26] = 7;
        return counts;
    };
    const Case cases[] = {
        {6, 5, {ends({{25, -1}, {27, -14}})}},
        {3, 1, {ends({{23, -1}, {27, -14}})}},
        {6, 1, {ends({{17, -1}, {27, -14}})}},
        {2, 1, {ends({{22, -1}, {23, -1}, {27, -13}})}},
        {2, 2, {ends({{22, -4}, {27, -11}})}},
        // After the bar's piece on 23: three single steps, entering at 23 or stepping to 22.
        {1,
         1,
         {ends({{22, -2}, {27, -13}}), ends({{22, -1}, {23, -2}, {27, -12}}), ends({{23, -4}, {27, -11}})}},
    };
    for (const auto& c : cases) {
        auto model = LorvexPosition(1, {{18, 2}, {19, 2}, {20, 2}, {21, 2}, {26, 7}, {25, -1}, {27, -14}},
                                    c.die1, c.die2);
        EXPECT_EQ(PlaysOf(model), c.ends) << c.die1 << "-" << c.die2;
    }
}

TEST(LorvexRules, SingleMovesFollowTheBoard)
{
    struct Case
    {
        const char* what;
        int side;
        std::initializer_list<LorvexPlacement> position;
        int32_t die1, die2;
        int from, to;
        int32_t expected;
    };
    const Case cases[] = {
        {"side 0 enters a 3 on point 2", 0, {{26, 15}}, 3, 5, 26, 2, kLorvexPlainMove},
        {"side 1 enters a 3 on point 21", 1, {{27, -15}}, 3, 5, 27, 21, kLorvexPlainMove},
        {"side 0 enters a 6 on point 5", 0, {{26, 15}}, 6, 1, 26, 5, kLorvexPlainMove},
        {"side 1 enters a 6 on point 18", 1, {{27, -15}}, 6, 1, 27, 18, kLorvexPlainMove},
        {"side 0 enters from the bar", 0, {{24, 1}, {26, 14}}, 4, 1, 24, 3, kLorvexPlainMove},
        {"side 1 enters from the bar", 1, {{25, -1}, {27, -14}}, 4, 1, 25, 20, kLorvexPlainMove},
        {"no die matches", 0, {{26, 15}}, 3, 5, 26, 3, kLorvexMoveRefused},
        {"backward", 0, {{5, 1}, {26, 14}}, 3, 5, 5, 2, kLorvexMoveRefused},
        {"two opposing pieces block", 0, {{26, 15}, {2, -2}}, 3, 5, 26, 2, kLorvexMoveRefused},
        {"one opposing piece is hit", 0, {{26, 15}, {2, -1}}, 3, 5, 26, 2, kLorvexHitMove},
        {"side 1 hits", 1, {{27, -15}, {20, 1}}, 4, 5, 27, 20, kLorvexHitMove},
        {"not all home: no bearing off", 0, {{22, 1}, {10, 1}, {28, 13}}, 2, 5, 22, 28, kLorvexMoveRefused},
        {"a piece in the start tray is not home",
         0,
         {{22, 1}, {26, 1}, {28, 13}},
         2,
         5,
         22,
         28,
         kLorvexMoveRefused},
        {"exact bearing off", 0, {{22, 1}, {19, 1}, {28, 13}}, 2, 5, 22, 28, kLorvexPlainMove},
        {"6-1: not the rearmost", 0, {{20, 1}, {19, 1}, {28, 13}}, 6, 1, 20, 28, kLorvexMoveRefused},
        {"6-1: the rearmost", 0, {{20, 1}, {19, 1}, {28, 13}}, 6, 1, 19, 28, kLorvexPlainMove},
        {"side 1 bears off its rearmost", 1, {{3, -1}, {1, -1}, {29, -13}}, 6, 2, 3, 29, kLorvexPlainMove},
        {"the opposing tray", 0, {{22, 1}, {28, 14}}, 2, 5, 22, 29, kLorvexMoveRefused},
        {"the own bar", 0, {{22, 1}, {28, 14}}, 2, 5, 22, 24, kLorvexMoveRefused},
        {"the opposing bar", 0, {{22, 1}, {28, 14}}, 3, 5, 22, 25, kLorvexMoveRefused},
        {"the own start tray", 0, {{22, 1}, {28, 14}}, 4, 5, 22, 26, kLorvexMoveRefused},
        {"the opposing start tray", 0, {{22, 1}, {28, 14}}, 5, 5, 22, 27, kLorvexMoveRefused},
        {"the borne-off tray's pieces stay", 0, {{22, 1}, {28, 14}}, 5, 5, 28, 23, kLorvexMoveRefused},
    };
    for (const auto& c : cases) {
        auto model = LorvexPosition(c.side, c.position, c.die1, c.die2);
        int distance = -1;
        EXPECT_EQ(model.CanMove(c.from, c.to, distance), c.expected) << c.what;
    }
}

TEST(LorvexRules, TheRearmostPieceBearsOffWithTheLargerDie)
{
    // 5-2, one piece left on 22: the 5 is used although the 2 fits.
    auto model = LorvexPosition(0, {{22, 1}, {28, 14}, {3, -15}}, 5, 2);
    const auto record = model.MakeMove(22, 28);
    ASSERT_TRUE(record);
    EXPECT_EQ(model.Dice().Uses1(), 0);
    EXPECT_EQ(model.Dice().Uses2(), 1);
    EXPECT_EQ(model.Board().Count(28), 15);
    EXPECT_EQ(record->end, kLorvexGammon); // the loser bore none off and stands outside the home board
}

TEST(LorvexRules, WhileOwnPiecesAreOnTheBarOnlyTheBarMoves)
{
    auto model = LorvexPosition(0, {{24, 1}, {3, 1}, {26, 13}}, 4, 2);
    EXPECT_FALSE(model.MaySelect(3));
    EXPECT_FALSE(model.MaySelect(26));
    EXPECT_TRUE(model.MaySelect(24));
    EXPECT_FALSE(model.MakeMove(3, 7));
    EXPECT_TRUE(model.MakeMove(24, 3));
    EXPECT_TRUE(model.MaySelect(3));
}

TEST(LorvexRules, AViewerComputesAsSideZeroButNeverMoves)
{
    CLorvexModel viewer(kLorvexViewer);
    viewer.ResetPosition(nullptr);
    viewer.Dice().Show(3, 5);
    EXPECT_TRUE(viewer.AnyLegalMove());
    int distance = 0;
    EXPECT_EQ(viewer.CanMove(kLorvexStartTray0, 2, distance), kLorvexPlainMove);
    EXPECT_FALSE(viewer.MakeMove(kLorvexStartTray0, 2));
    EXPECT_EQ(viewer.Board().Count(kLorvexStartTray0), 15);
}

TEST(LorvexRules, EnteringAgainstClosedPoints)
{
    const int32_t blocked = 2;
    auto closed = LorvexPosition(1,
                                 {{18, blocked},
                                  {19, blocked},
                                  {20, blocked},
                                  {21, blocked},
                                  {22, blocked},
                                  {23, blocked},
                                  {26, 3},
                                  {25, -1},
                                  {27, -14}},
                                 3, 5);
    EXPECT_FALSE(closed.CanEnter());
    EXPECT_FALSE(closed.AnyLegalMove());
    // A single side-0 piece on one entry point opens it again.
    auto open = LorvexPosition(
        1, {{18, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 1}, {26, 4}, {25, -1}, {27, -14}}, 3, 5);
    EXPECT_TRUE(open.CanEnter());
    EXPECT_FALSE(open.AnyLegalMove()); // but neither die reaches point 23
    // Side 0 mirrors it on points 0 to 5.
    auto side0 =
        LorvexPosition(0, {{0, -2}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {24, 1}, {26, 14}}, 1, 1);
    EXPECT_FALSE(side0.CanEnter());
    EXPECT_TRUE(LorvexPosition(0, {{26, 15}}, 1, 2).CanEnter());
}

TEST(LorvexRules, GameResultKindsOfTheWinner)
{
    struct Case
    {
        const char* what;
        std::initializer_list<LorvexPlacement> loser;
        int32_t expected;
    };
    const Case cases[] = {
        {"loser bore one off", {{29, -1}, {20, -1}, {0, -13}}, kLorvexSingleGame},
        {"loser bore one off, one still in its tray", {{29, -1}, {27, -14}}, kLorvexSingleGame},
        {"loser has all on the board", {{10, -15}}, kLorvexGammon},
        {"loser on the winner's home board", {{10, -14}, {18, -1}}, kLorvexTripleGame},
        {"loser on its bar", {{10, -14}, {25, -1}}, kLorvexTripleGame},
        {"loser in its start tray", {{10, -14}, {27, -1}}, kLorvexTripleGame},
        {"loser just outside the home board", {{10, -14}, {17, -1}}, kLorvexGammon},
    };
    for (const auto& c : cases) {
        CLorvexModel model = LorvexPosition(0, c.loser);
        model.Board().SetCount(28, 15);
        EXPECT_EQ(model.GameResultKind(), c.expected) << c.what;
    }
    // Side 1 winning: side 0's pieces on points 0 to 5 are on its home board.
    CLorvexModel side1 = LorvexPosition(1, {{3, 1}, {12, 14}});
    side1.Board().SetCount(29, -15);
    EXPECT_EQ(side1.GameResultKind(), kLorvexTripleGame);
}
