// Seeded random games under each of the eight option combinations, played by clicks on the
// squares of the leader's and White's boards at a table of real game hosts, with a viewer
// watching: every pick, put-down and move is chosen among the legal ones (capture sequences
// included). After each click the messages the table carried are exactly those of the action,
// White's requests each relayed by the leader, and the three boards show the test's board.

#include "tests/games/checkers/plugin/DolkTable.h"
#include "tests/games/checkers/model/CheckersRandomGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace dolktest;
using checkerstest::CheckersExpected;

constexpr uint32_t kGameId = 33004;
constexpr int kPlyCap = 500;

struct Message
{
    uint32_t senderId;
    uint32_t targetId;
    uint32_t type;
    std::vector<int32_t> words;
    bool operator==(const Message&) const = default;
};

std::string Describe(const std::vector<Message>& messages)
{
    std::string text;
    for (const Message& m : messages) {
        text += std::to_string(m.senderId) + ">" + std::to_string(m.targetId) + " " + std::to_string(m.type) +
                ":";
        for (int32_t w : m.words)
            text += " " + std::to_string(w);
        text += "\n";
    }
    return text;
}

// The carried messages equal the expected ones; then the three boards show the test's board.
bool CheckStep(DolkTable& table, const std::vector<CheckersExpected>& expectedMessages,
               const CCheckersRules& board, bool over, ShownCodes& shown)
{
    std::vector<Message> expected;
    for (const CheckersExpected& e : expectedMessages)
        expected.push_back(
            {e.whiteRequest ? kWhite : kLeader, e.whiteRequest ? kLeader : kGroup, e.type, e.words});
    std::vector<Message> carried;
    for (const Carried& c : table.TakeCarried()) {
        EXPECT_EQ(c.gameId, kGameId);
        EXPECT_EQ(c.payloadBytes, c.words.size() * 4);
        carried.push_back({c.senderId, c.targetId, c.type, c.words});
    }
    // A blocked White's request may come before the leader's turn message reaches the group: the
    // order of two senders' messages is the table's.
    if (std::is_permutation(carried.begin(), carried.end(), expected.begin(), expected.end()))
        carried = expected;
    EXPECT_EQ(carried, expected) << "carried:\n" << Describe(carried) << "expected:\n" << Describe(expected);
    if (carried != expected)
        return false;
    if (over)
        return true; // the sparkle may show on any square from now on
    const BoardShot black = table.Shot(kLeader);
    const BoardShot white = table.Shot(kWhite);
    const BoardShot viewer = table.Shot(kViewer);
    EXPECT_EQ(viewer, black) << "the viewer's board and the leader's differ";
    std::string differences;
    if (const std::string d = shown.Check(black, false, board.Board()); !d.empty())
        differences += "Black's board: " + d;
    if (const std::string d = shown.Check(white, true, board.Board()); !d.empty())
        differences += "White's board: " + d;
    if (const std::string d = shown.Check(viewer, false, board.Board()); !d.empty())
        differences += "the viewer's board: " + d;
    EXPECT_EQ(differences, "");
    return viewer == black && differences.empty();
}

TEST(DolkRandomGamesTest, EveryOptionCombinationThroughTheTable)
{
    struct Game
    {
        int combination; // bit 0: option 201, bit 1: 202, bit 2: 203
        uint32_t seed;
    };
    // One game per combination, and one in which White ends blocked.
    const Game games[] = {{0, 7}, {1, 8}, {2, 9}, {3, 10}, {4, 11}, {5, 12}, {6, 13}, {7, 14}, {0, 13}};
    checkerstest::CheckersGameTally tally;
    for (const auto& [combination, seed] : games) {
        SCOPED_TRACE("options " + std::to_string(combination) + ", seed " + std::to_string(seed));
        const CheckersOptions options{(combination & 1) != 0, (combination & 2) != 0, (combination & 4) != 0};
        DolkTable table;
        table.SeatLeader(options.menStepBackwards, options.menCaptureBackwards, options.flyingKings);
        table.Seat(kWhite, "bob", 2);
        table.Seat(kViewer, "cid", 3);
        table.VisualEffectsOff();
        table.TakeCarried();

        CCheckersRules initial;
        initial.SetInitialPosition();
        initial.SetOptions(options);
        checkerstest::CheckersRandomGame game(initial, CheckersSide::Black, seed);
        ShownCodes shown;
        while (game.Tally().plies < kPlyCap) {
            const std::optional<checkerstest::CheckersAction> action = game.Next();
            if (!action)
                break;
            table.Click(action->side == CheckersSide::Black ? kLeader : kWhite, action->square.row,
                        action->square.column);
            ASSERT_TRUE(CheckStep(table, action->messages, game.Board(), game.Over(), shown));
        }
        EXPECT_TRUE(game.Over() || game.Tally().plies == kPlyCap);
        tally.Add(game.Tally());
    }
    // The games met what the table must carry.
    EXPECT_GT(tally.sequenceJumps, 0);
    EXPECT_GT(tally.crownings, 0);
    EXPECT_GT(tally.putDowns, 0);
    EXPECT_GT(tally.endsByCapture, 0);
    EXPECT_GT(tally.endsByBlock, 0);
    std::printf(
        "plies %d, sequence jumps %d, crownings %d, put-downs %d, ends by capture %d, by a block %d\n",
        tally.plies, tally.sequenceJumps, tally.crownings, tally.putDowns, tally.endsByCapture,
        tally.endsByBlock);
}

} // namespace
