// Checkers between two real kivrooms programs on a private X server, as scripts/run --second
// starts them: the first opens the table by the menus and plays Black as its leader; the second
// double-clicks the table's free seat 2 and plays White. Three moves each by clicks on the boards,
// each seen on both; the right button opens the game's menu on White's board; Black resigns,
// White is told, and Black's menu starts the next game, whose first move is played again.

#include "games/checkers/plugin/DolkIds.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"
#include "tests/games/checkers/model/CheckersSquarePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace checkersxvfb {
namespace {

using namespace firstscreen;

constexpr int kBoardWidth = 460, kBoardHeight = 320;
// The Resign button's middle on the board (24 x 48 at (436, 161)).
constexpr int kResignX = 448, kResignY = 185;

struct Move
{
    int seat; // 0 Black, 1 White
    int fromRow, fromColumn, toRow, toColumn;
};

class CheckersXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = TwoPlayersOnDisplay::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
    }

    // Whether the board has shown every move its program traced.
    static bool AtRest(const ::Program& program)
    {
        const std::string& lines = program.Lines();
        const auto after = [&](const std::string& text) {
            const size_t at = lines.rfind(text);
            return at == std::string::npos ? 0 : at + 1;
        };
        return after("checkers board: move shown") >= std::max(after(": seat 0 moves "), after(": seat 1 moves "));
    }

    // Whether the seat's control has taken the turn since the last move of either seat, and its
    // board has shown that move: then its clicks make the next move.
    static bool MayMove(const ::Program& program, int seat)
    {
        const std::string& lines = program.Lines();
        const auto after = [&](const std::string& text) {
            const size_t at = lines.rfind(text);
            return at == std::string::npos ? 0 : at + 1;
        };
        return AtRest(program) && after(": seat " + std::to_string(seat) + " may move\n") >
                                      std::max(after(": seat 0 moves "), after(": seat 1 moves "));
    }

    // The mover clicks the piece once its control may move, and the target once it traced the
    // pick; both programs' traces then hold the move. One click each: a second click on the
    // picked piece would put it down.
    std::string Play(const Move& move)
    {
        TwoPlayersOnDisplay::Player& mover = move.seat == 0 ? two.first : two.second;
        const std::array<CheckersPoint, kCheckersSquares>& points = move.seat == 0 ? blackPoints : whitePoints;
        const std::string seat = ": seat " + std::to_string(move.seat);
        const std::string line = seat + " moves " + std::to_string(move.fromRow) + "," +
                                 std::to_string(move.fromColumn) + " to " + std::to_string(move.toRow) + "," +
                                 std::to_string(move.toColumn);
        const std::string pick =
            seat + " picks " + std::to_string(move.fromRow) + "," + std::to_string(move.fromColumn) + "\n";
        const size_t firstBefore = TimesTraced(*two.first.program, line);
        const size_t secondBefore = TimesTraced(*two.second.program, line);
        const CheckersPoint from = points[size_t(move.fromRow * kCheckersColumns + move.fromColumn)];
        const CheckersPoint to = points[size_t(move.toRow * kCheckersColumns + move.toColumn)];
        const std::initializer_list<::Program*> programs = {two.first.program.get(), two.second.program.get()};
        if (!WaitWhileDraining(programs, [&] { return MayMove(*mover.program, move.seat); }))
            return "seat " + std::to_string(move.seat) + "'s board did not take the turn for" + line;
        const size_t picksBefore = TimesTraced(*mover.program, pick);
        if (!two.ClickBoard(mover, from.x, from.y))
            return "the click on the piece did not reach the display";
        if (!WaitWhileDraining(programs, [&] { return TimesTraced(*mover.program, pick) > picksBefore; }))
            return "the click on the piece picked nothing for" + line;
        if (!two.ClickBoard(mover, to.x, to.y))
            return "the click on the target did not reach the display";
        if (!two.BothTraced(line, firstBefore, secondBefore))
            return "the move" + line + " did not reach both boards";
        return {};
    }

    TwoPlayersOnDisplay two{"checkers-xvfb"};
    const std::array<CheckersPoint, kCheckersSquares> blackPoints =
        checkerstest::CheckersSquarePoints(false, kBoardWidth, kBoardHeight);
    const std::array<CheckersPoint, kCheckersSquares> whitePoints =
        checkerstest::CheckersSquarePoints(true, kBoardWidth, kBoardHeight);
};

TEST_F(CheckersXvfbTest, TwoProgramsPlayByClicksResignAndStartTheNextGame)
{
    ASSERT_EQ(two.Start(dolk::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    // The leader's rules dialog, open as the table opens: Return presses its OK, which keeps the
    // standard rules.
    ASSERT_EQ(two.PressReturnOn(two.first, "Game rules options"), "");

    // White sits down by the double click, and is shown the rules the leader chose.
    ASSERT_EQ(two.TakeSeat(2), "");
    ASSERT_TRUE(WaitWhileDraining({two.first.program.get(), two.second.program.get()}, [&] {
        return TimesTraced(*two.second.program, ": sits as White") > 0;
    })) << two.Traces();
    ASSERT_EQ(two.PressReturnOn(two.second, "The set of rules has been detemined by the leader"), "");
    // Both boards show both players' avatars beside them: where each avatar stands, the panel's
    // colour is covered.
    for (const TwoPlayersOnDisplay::Player* player : {&two.first, &two.second}) {
        const CheckersBoardGeometry geometry(player == &two.second);
        for (int seat : {1, 2}) {
            const CheckersPoint at = geometry.AvatarOffset(seat);
            const std::string panel = two.ScreenPixel(player->corner->x + at.x - 4, player->corner->y + at.y + 16);
            EXPECT_TRUE(WaitWhileDraining({two.first.program.get(), two.second.program.get()}, [&] {
                return TwoPlayersOnDisplay::ScreenPixel(player->corner->x + at.x + 12, player->corner->y + at.y + 16) !=
                       panel;
            }, std::chrono::seconds(10))) << (player == &two.first ? "Black" : "White") << "'s board, seat " << seat
                                             << ": " << panel << " at " << player->corner->x + at.x + 12 << ","
                                             << player->corner->y + at.y + 16;
        }
    }

    for (const Move& move : {Move{0, 2, 7, 3, 6}, Move{1, 5, 0, 4, 1}, Move{0, 2, 5, 3, 4}, Move{1, 6, 1, 5, 0},
                             Move{0, 1, 6, 2, 7}, Move{1, 5, 6, 4, 7}})
        ASSERT_EQ(Play(move), "") << two.Traces();
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/checkers-xvfb-black.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/checkers-xvfb-white.png"));

    // White's right button opens the game's menu; Escape closes it.
    const std::string whiteMenu = two.OpenBoardMenu(two.second, 200, 150);
    ASSERT_FALSE(whiteMenu.empty()) << "no menu on White's board";
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    ASSERT_TRUE(WaitWhileDraining({two.second.program.get()}, [&] {
        const std::vector<std::string> now = win::test::MappedWindowsOf(two.second.program->Pid());
        return std::find(now.begin(), now.end(), whiteMenu) == now.end();
    })) << "the menu stayed";

    // Black resigns; White is told. The click goes again while no notice shows: a click that came
    // while the pointer still moved over the board may find the button not yet under it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(two.ClickBoard(two.first, kResignX, kResignY));
        if (WaitWhileDraining({two.first.program.get(), two.second.program.get()}, [&] {
                return !win::test::MappedWindowTitled(two.second.program->Pid(), "Opponent resigned").empty();
            }, std::chrono::seconds(5)))
            break;
    }
    ASSERT_EQ(two.PressReturnOn(two.second, "Opponent resigned"), "");

    // Black's menu, its first item "&New game" clicked: the pieces stand at the start again, and
    // the first move goes once more.
    const std::string menu = two.OpenBoardMenu(two.first, 200, 150);
    ASSERT_FALSE(menu.empty()) << "no menu on Black's board";
    const std::optional<win::test::NativeGeometry> menuAt = win::test::GeometryOf(menu);
    ASSERT_TRUE(menuAt);
    // Black resigned on its own turn: only the new game's turn counts.
    const size_t blackTurns = TimesTraced(*two.first.program, ": seat 0 may move\n");
    ASSERT_TRUE(win::test::ClickAt(menuAt->x + 20, menuAt->y + 10));
    ASSERT_TRUE(WaitWhileDraining({two.first.program.get(), two.second.program.get()}, [&] {
        return TimesTraced(*two.first.program, ": seat 0 may move\n") > blackTurns;
    })) << two.Traces();
    ASSERT_EQ(Play(Move{0, 2, 7, 3, 6}), "") << two.Traces();

    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace checkersxvfb
