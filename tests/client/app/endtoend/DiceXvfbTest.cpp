// Five dice between two real kivrooms programs on a private X server, as scripts/run --second
// starts them: the first opens the table by the menus and plays seat 1 as its leader; the second
// double-clicks the table's free seat 2 and plays seat 2. Three turns each by clicks on the
// boards (Roll, then a cell of the own column), each score seen on both; then the leader's
// start-over sign starts the next game, whose first turn is played again.

#include "games/dice/board/DiceBoardLayout.h"
#include "games/dice/model/DiceCodes.h"
#include "games/dice/plugin/PexmIds.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace dicexvfb {
namespace {

using namespace firstscreen;

// The Roll button's middle and the start-over sign's on the board.
constexpr int kRollX = 310, kRollY = 240;
constexpr int kStartOverX = 306, kStartOverY = 10;

// The middle of a score cell of a seat's column (0-based seat) and row.
win::POINT CellMiddle(int seat, int row)
{
    const int top = 12 * row + (row <= 6 ? 103 : row <= 14 ? 107 : 110);
    return {89 + 31 * seat + 15, top + 5};
}

class DiceXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = TwoPlayersOnDisplay::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
    }

    // The player rolls once (again while no roll shows: the turn may not have reached its control
    // yet) and scores the row; true once both programs' traces hold the score.
    std::string Turn(int seat, int row)
    {
        TwoPlayersOnDisplay::Player& player = seat == 0 ? two.first : two.second;
        const std::string line = ": seat " + std::to_string(seat) + " scored";
        const size_t firstBefore = TimesTraced(*two.first.program, line);
        const size_t secondBefore = TimesTraced(*two.second.program, line);
        const win::POINT cell = CellMiddle(seat, row);
        const std::string rolled = ": seat " + std::to_string(seat) + " rolled";
        const auto deadline = std::chrono::steady_clock::now() + kDisplayBound;
        while (std::chrono::steady_clock::now() < deadline) {
            const size_t rollsBefore = TimesTraced(*player.program, rolled);
            if (!two.ClickBoard(player, kRollX, kRollY))
                return "the click on Roll did not reach the display";
            // A cell takes the score once the roll is made.
            if (!WaitWhileDraining({two.first.program.get(), two.second.program.get()},
                                   [&] { return TimesTraced(*player.program, rolled) > rollsBefore; },
                                   std::chrono::seconds(3)))
                continue;
            if (!two.ClickBoard(player, cell.x, cell.y))
                return "the click on the cell did not reach the display";
            if (WaitWhileDraining({two.first.program.get(), two.second.program.get()}, [&] {
                    return TimesTraced(*player.program, line) > (seat == 0 ? firstBefore : secondBefore);
                }, std::chrono::seconds(3)))
                break;
        }
        if (!two.BothTraced(line, firstBefore, secondBefore))
            return "seat " + std::to_string(seat) + "'s score did not reach both boards";
        return {};
    }

    TwoPlayersOnDisplay two{"dice-xvfb"};
};

TEST_F(DiceXvfbTest, TwoProgramsPlayThreeTurnsEachByClicksAndStartTheNextGame)
{
    ASSERT_EQ(two.Start(pexm::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    ASSERT_EQ(two.TakeSeat(2), "");

    for (int row : {int(kDiceRowChance), int(kDiceRowOnes), int(kDiceRowOnes) + 1}) {
        ASSERT_EQ(Turn(0, row), "") << two.Traces();
        ASSERT_EQ(Turn(1, row), "") << two.Traces();
    }
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/dice-xvfb-first.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/dice-xvfb-second.png"));

    // The leader's start-over sign, clicked once while the other program had the keyboard: a
    // new game on both boards, whose first turn is the leader's again.
    ASSERT_TRUE(two.ClickIntoBoard(two.first, kStartOverX, kStartOverY));
    ASSERT_TRUE(two.BothTraced(" starts over")) << two.Traces();
    ASSERT_EQ(Turn(0, kDiceRowChance), "") << two.Traces();

    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace dicexvfb
