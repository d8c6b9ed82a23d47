/*
 * Pins down the checkers rules model by setting up small text diagrams and comparing what the
 * model answers with hand-written results. Most tests repeat a position under eight option
 * combinations, because backward steps, backward captures and flying kings each change which moves
 * count as legal. Single moves go through CheckMove, whole turns through LegalCheckersTurns, and
 * the boards left by applied moves are read back with Cell. The last test counts move sequences
 * from the starting position, which exercises generation and application together.
 */
#include "games/checkers/model/CCheckersRules.h"
#include "games/checkers/model/CheckersTurns.h"
#include "tests/games/checkers/model/CheckersDiagram.h"

#include <gtest/gtest.h>

namespace {

// One move checked under all eight option combinations: `expected` holds CheckMove's result per
// combination, in the order of OptionsOfCombination.
struct MoveCase
{
    const char* name;
    // Row 0 comes first and column 0 is the leftmost character. Lower case marks men and upper
    // case kings. Black's men advance towards row 7, White's towards row 0.
    std::array<std::string_view, 8> diagram;
    // The side asking to move, which need not own the piece on the start square.
    CheckersSide side;
    // Start row and column, then target row and column.
    int r1, c1, r2, c2;
    // One digit per combination: 0 refused, 1 a plain move, 2 a capture. The digit's index is the
    // combination number.
    const char* expected;
};

// The digit patterns show which option a move depends on. Option 201 is on in the odd
// combinations, giving 01010101; 202 in 2, 3, 6 and 7, giving 00220022; flying kings in 4 to 7,
// giving 00001111 or 00002222. Playable squares have an odd row plus column, so (2,1) to (3,1)
// fails on the target's sum of 4. The flying king going from (0,1) to (5,6) captures when (3,4)
// holds the one piece on the way, but is refused when (2,3) is occupied as well.
const MoveCase kMoveCases[] = {
    {"black man steps forward",
     {"........", "........", ".b......", "........", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     3,
     2,
     "11111111"},
    {"black man steps backwards only with 201",
     {"........", "........", "........", "..b.....", "........", "........", "........", "........"},
     CheckersSide::Black,
     3,
     2,
     2,
     1,
     "01010101"},
    {"white man steps forward",
     {"........", "........", "........", "........", "........", "w.......", "........", "........"},
     CheckersSide::White,
     5,
     0,
     4,
     1,
     "11111111"},
    {"white man steps backwards only with 201",
     {"........", "........", "........", "........", ".w......", "........", "........", "........"},
     CheckersSide::White,
     4,
     1,
     5,
     2,
     "01010101"},
    {"black man captures forward",
     {"........", "........", ".b......", "..w.....", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     4,
     3,
     "22222222"},
    {"black man captures backwards only with 202",
     {"........", "........", "........", "..w.....", "...b....", "........", "........", "........"},
     CheckersSide::Black,
     4,
     3,
     2,
     1,
     "00220022"},
    {"white man captures backwards only with 202",
     {"........", "........", "........", "..w.....", "...b....", "........", "........", "........"},
     CheckersSide::White,
     3,
     2,
     5,
     4,
     "00220022"},
    {"man captures no own piece",
     {"........", "........", ".b......", "..b.....", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     4,
     3,
     "00000000"},
    {"man jumps no empty square",
     {"........", "........", ".b......", "........", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     4,
     3,
     "00000000"},
    {"target occupied",
     {"........", "........", ".b......", "..w.....", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     3,
     2,
     "00000000"},
    {"light square",
     {"........", "........", ".b......", "........", "........", "........", "........", "........"},
     CheckersSide::Black,
     2,
     1,
     3,
     1,
     "00000000"},
    {"not the side's piece",
     {"........", "........", ".b......", "........", "........", "........", "........", "........"},
     CheckersSide::White,
     2,
     1,
     3,
     2,
     "00000000"},
    {"king steps backwards",
     {"........", "........", "........", "........", "...B....", "........", "........", "........"},
     CheckersSide::Black,
     4,
     3,
     3,
     2,
     "11111111"},
    {"king goes two squares only flying",
     {"........", "........", "........", "........", "...B....", "........", "........", "........"},
     CheckersSide::Black,
     4,
     3,
     6,
     5,
     "00001111"},
    {"king captures next to it",
     {"........", "........", "........", "..w.....", "...B....", "........", "........", "........"},
     CheckersSide::Black,
     4,
     3,
     2,
     1,
     "22222222"},
    {"flying king captures from afar",
     {".B......", "........", "........", "....w...", "........", "........", "........", "........"},
     CheckersSide::Black,
     0,
     1,
     5,
     6,
     "00002222"},
    {"flying king lands farther beyond",
     {".B......", "..w.....", "........", "........", "........", "........", "........", "........"},
     CheckersSide::Black,
     0,
     1,
     4,
     5,
     "00002222"},
    {"flying king over two pieces",
     {".B......", "........", "...w....", "....w...", "........", "........", "........", "........"},
     CheckersSide::Black,
     0,
     1,
     5,
     6,
     "00000000"},
    {"flying king over an own piece",
     {".B......", "........", "...b....", "........", "........", "........", "........", "........"},
     CheckersSide::Black,
     0,
     1,
     4,
     5,
     "00000000"},
    {"white flying king captures",
     {"........", "........", "........", "........", "........", "..b.....", "........", "W......."},
     CheckersSide::White,
     7,
     0,
     3,
     4,
     "00002222"},
};

TEST(CheckersRulesTest, MovesUnderEveryOptionCombination)
{
    for (const MoveCase& c : kMoveCases)
        for (int combination = 0; combination < 8; ++combination) {
            const CCheckersRules rules = RulesFromDiagram(c.diagram, OptionsOfCombination(combination));
            // The code comes from the board, not from the side. In the case where White asks for
            // Black's man, CheckMove therefore receives a black code and has to refuse it by
            // itself.
            const int32_t code = rules.Cell(c.r1, c.c1);
            CheckersSquare captured;
            // The false leaves the capture obligation out, so these cases test the geometry of a
            // move alone. The obligation has its own test below.
            const int result = rules.CheckMove(c.side, code, c.r1, c.c1, c.r2, c.c2, false, &captured);
            EXPECT_EQ(result, c.expected[combination] - '0') << c.name << ", options " << combination;
            if (result == kCheckersCapture) {
                // The jumped square is the one opponent piece on the way.
                EXPECT_TRUE(IsCodeOfSide(OtherSide(c.side), rules.Cell(captured.row, captured.column)))
                    << c.name;
            }
        }
}

TEST(CheckersRulesTest, InvalidPieceCodeIsRefused)
{
    const CCheckersRules rules = RulesFromDiagram(
        {"........", "........", ".b......", "........", "........", "........", "........", "........"});
    // The board holds a valid man on (2,1) throughout, so a refusal here depends on the code
    // passed in and not on the square. The -6 shows that a negative sign does not make an unknown
    // code acceptable.
    for (int32_t code : {0, 5, -6, 100})
        EXPECT_EQ(rules.CheckMove(CheckersSide::Black, code, 2, 1, 3, 2, false), kCheckersIllegal) << code;
    // The piece in hand is negative and still checks.
    EXPECT_EQ(rules.CheckMove(CheckersSide::Black, -kCheckersBlackMan, 2, 1, 3, 2, false),
              kCheckersPlainMove);
}

TEST(CheckersRulesTest, CaptureObligationRefusesPlainMovesAndPiecesWithoutCapture)
{
    // Black's man on (2,1) can capture; the one on (2,5) cannot.
    for (int combination = 0; combination < 8; ++combination) {
        const CCheckersRules rules = RulesFromDiagram(
            {"........", "........", ".b...b..", "..w.....", "........", "........", "........", "........"},
            OptionsOfCombination(combination));
        // Checked first because the refusals below pass true for the obligation, which fits only a
        // position where Black has a capture.
        ASSERT_TRUE(rules.CanAnyCapture(CheckersSide::Black)) << combination;
        EXPECT_TRUE(rules.CanCaptureFrom(CheckersSide::Black, 2, 1)) << combination;
        EXPECT_FALSE(rules.CanCaptureFrom(CheckersSide::Black, 2, 5)) << combination;
        // Both this step and the next one go forward to an empty dark square, so the obligation is
        // what refuses them. Even the man that can capture may not step instead.
        EXPECT_EQ(rules.CheckMove(CheckersSide::Black, kCheckersBlackMan, 2, 5, 3, 6, true),
                  kCheckersIllegal);
        EXPECT_EQ(rules.CheckMove(CheckersSide::Black, kCheckersBlackMan, 2, 1, 3, 0, true),
                  kCheckersIllegal);
        // No obligation flag is passed here: the generator has to find by itself that the jump
        // from (2,1) over (3,2) to (4,3) is the single legal turn.
        const auto turns = LegalCheckersTurns(rules, CheckersSide::Black);
        // An assertion rather than an expectation, since the next line indexes the first turn.
        ASSERT_EQ(turns.size(), 1u) << combination;
        EXPECT_EQ(turns[0][0].kind, kCheckersCapture);
    }
}

TEST(CheckersRulesTest, SequenceKeepsThePieceInHandAndCrowningEndsIt)
{
    // A double capture: the first jump continues (end 1, the piece in hand on its new square).
    CCheckersRules rules = RulesFromDiagram(
        {"........", "........", ".b......", "..w.....", "........", "....w...", "........", "........"});
    // The man goes from (2,1) over (3,2) to (4,3), then over (5,4) to (6,5). Both jumps form one
    // turn, and stopping after the first is not offered as a turn of its own.
    auto turns = LegalCheckersTurns(rules, CheckersSide::Black);
    ASSERT_EQ(turns.size(), 1u);
    ASSERT_EQ(turns[0].size(), 2u);
    EXPECT_EQ(turns[0][0].end, kCheckersSequenceContinues);
    rules.ApplyMove(turns[0][0]);
    // The negative code marks the piece as still in hand, while the jumped man is already gone.
    // The code turns positive again once the jump that passes the turn is applied.
    EXPECT_EQ(rules.Cell(4, 3), -kCheckersBlackMan);
    EXPECT_EQ(rules.Cell(3, 2), kCheckersEmpty);
    EXPECT_EQ(turns[0][1].end, kCheckersTurnPasses);
    rules.ApplyMove(turns[0][1]);
    EXPECT_EQ(rules.Cell(6, 5), kCheckersBlackMan);

    // A man that captures onto the far row is crowned and stops, though the new king could jump
    // the man on (6,1) next.
    for (int combination = 0; combination < 8; ++combination) {
        const CCheckersRules crowning = RulesFromDiagram(
            {"........", "........", "........", "........", "........", "....b...", ".w.w....", "........"},
            OptionsOfCombination(combination));
        // The man on (5,4) jumps (6,3) and lands on (7,2), the far row for Black.
        turns = LegalCheckersTurns(crowning, CheckersSide::Black);
        ASSERT_EQ(turns.size(), 1u) << combination;
        ASSERT_EQ(turns[0].size(), 1u) << combination;
        EXPECT_EQ(turns[0][0].end, kCheckersTurnPasses);
        CCheckersRules after = crowning;
        ApplyCheckersTurn(after, turns[0]);
        EXPECT_EQ(after.Cell(7, 2), kCheckersBlackKing) << combination;
        // Shows that the turn ended because of the crowning and not for lack of a target: the king
        // on (7,2) can jump (6,1) to the empty (5,0).
        EXPECT_TRUE(after.CanCaptureFrom(CheckersSide::Black, 7, 2)) << combination;
    }
}

TEST(CheckersRulesTest, BlockedSide)
{
    struct Case
    {
        const char* name;
        std::array<std::string_view, 8> diagram;
        CheckersSide side;
        const char* canMove; // per option combination
    };
    // The man on (6,1) has both forward squares taken, and a jump would leave the board, so only a
    // step back frees him. White's man on (3,0) cannot jump (2,1) because (1,2) behind it is
    // occupied. The king on (0,1) stays blocked even when flying: beyond (1,0) the board ends, and
    // (1,2) is backed by (2,3).
    const Case cases[] = {
        {"black man against the far row's white men",
         {"........", "........", "........", "........", "........", "........", ".b......", "w.w....."},
         CheckersSide::Black,
         "01010101"},
        {"white man held by two black men in a row",
         {"........", "..b.....", ".b......", "w.......", "........", "........", "........", "........"},
         CheckersSide::White,
         "01010101"},
        {"no pieces at all",
         {"........", "........", "........", "........", "........", "........", "........", "b......."},
         CheckersSide::White,
         "00000000"},
        {"king hemmed in by pairs of men",
         {".B......", "w.w.....", "...w....", "........", "........", "........", "........", "........"},
         CheckersSide::Black,
         "00000000"},
    };
    for (const Case& c : cases)
        for (int combination = 0; combination < 8; ++combination) {
            const CCheckersRules rules = RulesFromDiagram(c.diagram, OptionsOfCombination(combination));
            EXPECT_EQ(rules.CanAnyMove(c.side), c.canMove[combination] == '1')
                << c.name << ", " << combination;
            // The quick test and the full generator have to agree: the list of turns is empty
            // exactly where CanAnyMove is expected to say no.
            EXPECT_EQ(LegalCheckersTurns(rules, c.side).empty(), c.canMove[combination] == '0') << c.name;
        }
}

TEST(CheckersRulesTest, PerftFromTheInitialPositionMatchesTheGame)
{
    // No options are set, so the counts below hold for the model's default rules.
    CCheckersRules rules;
    rules.SetInitialPosition();
    EXPECT_EQ(rules.CountPieces(CheckersSide::Black), 12);
    EXPECT_EQ(rules.CountPieces(CheckersSide::White), 12);
    // Entry depth - 1 is the count for that depth with Black to move first. Black has 7 opening
    // moves, and White's replies to them add up to 49.
    const uint64_t expected[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931};
    for (int depth = 1; depth <= 8; ++depth)
        EXPECT_EQ(CheckersPerft(rules, CheckersSide::Black, depth), expected[depth - 1]) << depth;
}

} // namespace
