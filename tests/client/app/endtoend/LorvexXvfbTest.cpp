// The backgammon variant between two real kivrooms programs on a private X server, as scripts/run
// --second starts them: the first opens the table by the menus and plays side 0 as its leader; the
// second double-clicks the table's free seat 2 and plays side 1. Three turns each by clicks on the
// boards (Roll, then each move: the piece's location, then its target, chosen by the test's own
// rules model of both sides), every roll and move seen on both boards, a roll of 1 and 2 answered
// in the Choose Doublet dialog by Return; then the leader's menu starts the next game, which side
// 1 begins, and its first turn is played again.

#include "games/backgammon/model/CLorvexModel.h"
#include "games/backgammon/model/LorvexBoardGeometry.h"
#include "games/backgammon/model/LorvexCodes.h"
#include "games/backgammon/plugin/LorvexIds.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"
#include "tests/games/backgammon/model/LorvexModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace lorvexxvfb {
namespace {

using namespace firstscreen;

// The Roll button's middle on both views' boards (52 x 36 at (412, 121)).
constexpr int kRollX = 438, kRollY = 139;

// The dice of a side's last roll as its own board traced them.
struct Roll
{
    int die1 = 0, die2 = 0, doubletState = 0;
};

class LorvexXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = TwoPlayersOnDisplay::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
    }

    TwoPlayersOnDisplay::Player& Mover(int side) { return side == 0 ? two.first : two.second; }
    static std::string Side(int side) { return ": side " + std::to_string(side); }

    // What the side has selected as its board's trace last told: a location, or none once the
    // piece was let go of, moved, or the dice were rolled.
    static int Selected(const ::Program& program, int side)
    {
        const std::string& lines = program.Lines();
        const std::string selected = Side(side) + " selected ";
        size_t last = std::string::npos, at = lines.rfind(selected);
        for (const std::string& other :
             {Side(side) + " let go of ", Side(side) + " moved ", Side(side) + " rolled "}) {
            const size_t end = lines.rfind(other);
            if (end != std::string::npos && (at == std::string::npos || end > at))
                last = end;
        }
        if (at == std::string::npos || last != std::string::npos)
            return kLorvexNoLocation;
        return std::atoi(lines.c_str() + at + selected.size());
    }

    // Whether the side's board has run the dice or the piece of the last roll or move it traced
    // to their end: a click while they still run is not taken.
    static bool AtRest(const ::Program& program)
    {
        const std::string& lines = program.Lines();
        const auto after = [&](const std::string& text) {
            const size_t at = lines.rfind(text);
            return at == std::string::npos ? 0 : at + 1;
        };
        const size_t acted = std::max({after(Side(0) + " rolled "), after(Side(1) + " rolled "),
                                       after(Side(0) + " moved "), after(Side(1) + " moved ")});
        return std::max(after(": dice landed"), after(": piece landed")) >= acted;
    }

    // Waits a while for the side's board to come to rest before a click; a click it does not take
    // is made again in any case.
    void AwaitRest(TwoPlayersOnDisplay::Player& mover)
    {
        WaitWhileDraining({two.first.program.get(), two.second.program.get()},
                          [&] { return AtRest(*mover.program); }, std::chrono::seconds(5));
    }

    static Roll LastRoll(const ::Program& program, int side)
    {
        Roll roll;
        const std::string& lines = program.Lines();
        const std::string head = Side(side) + " rolled ";
        if (const size_t at = lines.rfind(head); at != std::string::npos)
            std::sscanf(lines.c_str() + at + head.size(), "%d %d doublet state %d", &roll.die1, &roll.die2,
                        &roll.doubletState);
        return roll;
    }

    // The click's point on the side's own board at the location, checked against the view's map.
    static win::POINT PointOf(int side, int location)
    {
        const LorvexBoardGeometry view(side == 1);
        LorvexPoint at = view.PiecePosition(location, 0);
        at = {at.x + 13, at.y + 13};
        if (location == LorvexBorneOffOf(side))
            at = {view.Layout().ownBorneOffX + 10, 250};
        EXPECT_EQ(view.LocationAt(at.x, at.y), location);
        return {at.x, at.y};
    }

    // The side's Roll button, again while its board traced no new roll: a click before the turn
    // has reached the side's control does nothing.
    std::string RollDice(int side)
    {
        TwoPlayersOnDisplay::Player& mover = Mover(side);
        const std::string line = Side(side) + " rolled ";
        const size_t before = TimesTraced(*mover.program, line);
        AwaitRest(mover);
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        while (TimesTraced(*mover.program, line) == before && std::chrono::steady_clock::now() < deadline) {
            if (!two.ClickBoard(mover, kRollX, kRollY))
                return "the click on Roll did not reach the display";
            WaitWhileDraining(
                {two.first.program.get(), two.second.program.get()},
                [&] { return TimesTraced(*mover.program, line) > before; }, std::chrono::seconds(3));
        }
        return TimesTraced(*mover.program, line) > before
                   ? std::string()
                   : "side " + std::to_string(side) + " rolled no dice";
    }

    // The side moves a piece: its location is clicked while the side's board traces no
    // selection, the target once it traces the location selected (a click while the dice or the
    // last move still run is not taken), until both boards trace the move.
    std::string Move(int side, int from, int to)
    {
        TwoPlayersOnDisplay::Player& mover = Mover(side);
        const std::string line =
            Side(side) + " moved " + std::to_string(from) + " to " + std::to_string(to) + "\n";
        const size_t firstBefore = TimesTraced(*two.first.program, line);
        const size_t secondBefore = TimesTraced(*two.second.program, line);
        const size_t moverBefore = side == 0 ? firstBefore : secondBefore;
        const auto moved = [&] { return TimesTraced(*mover.program, line) > moverBefore; };
        AwaitRest(mover);
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        // The running dice or move take about a second; the pause before the next click grows,
        // so that a slow trace never meets a click too many.
        std::chrono::milliseconds pause(1000);
        while (!moved() && std::chrono::steady_clock::now() < deadline) {
            const int selected = Selected(*mover.program, side);
            // Another location selected (a click that came as the last piece landed) is let go of.
            const int location = selected == kLorvexNoLocation ? from : selected == from ? to : selected;
            const win::POINT at = PointOf(side, location);
            if (!two.ClickBoard(mover, at.x, at.y))
                return "the click did not reach the display";
            if (!WaitWhileDraining(
                    {two.first.program.get(), two.second.program.get()},
                    [&] { return moved() || Selected(*mover.program, side) != selected; }, pause))
                pause = std::min(2 * pause, std::chrono::milliseconds(8000));
        }
        if (!two.BothTraced(line, firstBefore, secondBefore))
            return "side " + std::to_string(side) + "'s move" + line + " did not reach both boards";
        return {};
    }

    // A whole turn of the side: the roll, then moves the test's model allows, a roll of 1 and 2
    // followed by the doublet the dialog offers first (fours) and the roll after it, until the
    // other side's turn shows on both boards.
    std::string Turn(int side)
    {
        TwoPlayersOnDisplay::Player& mover = Mover(side);
        CLorvexModel& own = sides[size_t(side)];
        CLorvexModel& other = sides[size_t(1 - side)];
        const std::string next = Side(1 - side) + " to move";
        const std::string rolledLine = Side(side) + " rolled ";
        const size_t firstBefore = TimesTraced(*two.first.program, next);
        const size_t secondBefore = TimesTraced(*two.second.program, next);
        if (std::string failed = RollDice(side); !failed.empty())
            return failed;
        for (;;) {
            const Roll roll = LastRoll(*mover.program, side);
            if (roll.die1 < 1 || roll.die1 > 6 || roll.die2 < 1 || roll.die2 > 6)
                return "side " + std::to_string(side) + " traced no dice";
            if (!two.BothTraced(rolledLine + std::to_string(roll.die1) + " " + std::to_string(roll.die2) +
                                " "))
                return "side " + std::to_string(side) + "'s roll did not reach both boards";
            const size_t rollsBefore = TimesTraced(*mover.program, rolledLine);
            own.Dice().Show(roll.die1, roll.die2);
            own.SetDoubletState(roll.doubletState);
            LorvexNextStep step = own.StepAfterRoll();
            while (step == LorvexNextStep::Move) {
                // The rearmost piece first: pieces enter from the tray while it holds any.
                const std::vector<std::pair<int, int>> moves = LegalMoves(own);
                if (moves.empty())
                    return "the model left side " + std::to_string(side) + " no move";
                const auto [from, to] = moves.back();
                const std::optional<LorvexMoveRecord> record = own.MakeMove(from, to);
                if (!record)
                    return "the model refused its own move";
                if (std::string failed = Move(side, from, to); !failed.empty())
                    return failed;
                other.ApplyMove(*record, nullptr);
                step = own.StepAfterMove(*record);
            }
            if (step == LorvexNextStep::GameOver)
                return "the game ended";
            if (step != LorvexNextStep::RollAgain)
                break;
            // After a 1 and a 2 the dialog asks for the doublet; after the doublet the next roll
            // comes by itself.
            if (own.DoubletState() == kLorvexOneTwoPlaying)
                if (std::string failed = two.PressReturnOn(mover, "Choose Doublet"); !failed.empty())
                    return failed;
            if (!WaitWhileDraining({two.first.program.get(), two.second.program.get()},
                                   [&] { return TimesTraced(*mover.program, rolledLine) > rollsBefore; }))
                return "side " + std::to_string(side) + "'s roll within the turn did not come";
        }
        // A pass comes from the program itself, a short while after its last move or its roll.
        own.SetDoubletState(kLorvexNoDoublet);
        if (!two.BothTraced(next, firstBefore, secondBefore))
            return "side " + std::to_string(1 - side) + "'s turn did not reach both boards";
        return {};
    }

    // Both sides' rules model, each following the other's moves.
    void NewPosition()
    {
        for (CLorvexModel& model : sides)
            model.ResetPosition(nullptr);
    }

    TwoPlayersOnDisplay two{"lorvex-xvfb"};
    std::array<CLorvexModel, 2> sides{CLorvexModel(0), CLorvexModel(1)};
};

TEST_F(LorvexXvfbTest, TwoProgramsPlayThreeTurnsEachByClicksAndStartTheNextGame)
{
    ASSERT_EQ(two.Start(lorvex::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    ASSERT_EQ(two.TakeSeat(2), "");
    ASSERT_TRUE(two.BothTraced(Side(0) + " to move")) << two.Traces();
    NewPosition();

    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_EQ(Turn(0), "") << two.Traces();
        ASSERT_EQ(Turn(1), "") << two.Traces();
    }
    // The pictures once the last move's piece has landed on both boards.
    ASSERT_TRUE(WaitWhileDraining({two.first.program.get(), two.second.program.get()},
                                  [&] { return AtRest(*two.first.program) && AtRest(*two.second.program); }))
        << two.Traces();
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/lorvex-xvfb-first.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/lorvex-xvfb-second.png"));

    // The leader's menu, Game, New game: both boards start again, and side 1 begins this time.
    const std::string sideOne = Side(1) + " to move";
    const size_t firstBefore = TimesTraced(*two.first.program, sideOne);
    const size_t secondBefore = TimesTraced(*two.second.program, sideOne);
    const std::string menu = two.OpenBoardMenu(two.first, 200, 150);
    ASSERT_FALSE(menu.empty()) << "no menu on the leader's board";
    ASSERT_TRUE(win::test::TypeKeys("", {"g", "n"}));
    ASSERT_TRUE(two.BothTraced(": a new game")) << two.Traces();
    ASSERT_TRUE(two.BothTraced(sideOne, firstBefore, secondBefore)) << two.Traces();
    NewPosition();
    ASSERT_EQ(Turn(1), "") << two.Traces();

    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace lorvexxvfb
