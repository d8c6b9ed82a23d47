// Chess between two real kivrooms programs on a private X server, as scripts/run --second starts
// them: the first opens the table by the menus and plays white as its leader; the second
// double-clicks the table's free seat 2 where its room shows it and plays black. Every move is two
// clicks through the X server at the squares of the mover's board (black's turned round), each
// seen on both boards: 1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6 4.Qxf7#, white's mate and win on both; then
// white's menu starts the next game, played from the start again: 1.f3 e5 2.g4 Qh4#, black's mate
// and win on both. A picture of each window is saved beside the test program.

#include "games/chess/plugin/VeskIds.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/client/app/endtoend/ChessBoardPoints.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace chessxvfb {
namespace {

using namespace firstscreen;

class ChessXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = TwoPlayersOnDisplay::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
    }

    // A click at the board square ("e2") of the player's board, seen from its side.
    bool ClickSquare(const TwoPlayersOnDisplay::Player& player, bool white, const std::string& square)
    {
        const int row = 8 - (square[1] - '0'), column = square[0] - 'a';
        const int screenRow = white ? row : 7 - row, screenColumn = white ? column : 7 - column;
        const win::POINT p = ChessSquareMiddle(screenRow, screenColumn);
        return two.ClickBoard(player, p.x, p.y);
    }

    // The mover (0 white, 1 black) lifts the piece and puts it down ("f2f3") until both programs'
    // traces hold the move. Clicks before the control has taken the turn (the turn's dispatch may
    // still be on its way) do nothing, so the pair goes again after a pause; a lift that did take
    // is put down by the next pair's second click.
    std::string Move(int player, const std::string& move)
    {
        const TwoPlayersOnDisplay::Player& mover = player == 0 ? two.first : two.second;
        const std::string from = move.substr(0, 2), to = move.substr(2, 2);
        const std::string line = ": player " + std::to_string(player) + " moves " + move + "\n";
        const size_t firstBefore = TimesTraced(*two.first.program, line);
        const size_t secondBefore = TimesTraced(*two.second.program, line);
        const size_t moverBefore = player == 0 ? firstBefore : secondBefore;
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!ClickSquare(mover, player == 0, from))
                return "the click at " + from + " did not reach the display";
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (!ClickSquare(mover, player == 0, to))
                return "the click at " + to + " did not reach the display";
            if (WaitWhileDraining(
                    {two.first.program.get(), two.second.program.get()},
                    [&] { return TimesTraced(*mover.program, line) > moverBefore; }, std::chrono::seconds(3)))
                break;
        }
        if (!two.BothTraced(line, firstBefore, secondBefore))
            return "the move " + move + " did not reach both boards";
        return {};
    }

    // The game's moves, white's first, then the mate and the winner on both boards.
    std::string Play(std::initializer_list<const char*> moves, int winner)
    {
        const std::string mates = ": player " + std::to_string(winner) + " mates";
        const std::string over = winner == 0 ? ": game over, white wins" : ": game over, black wins";
        const size_t matesBefore[] = {TimesTraced(*two.first.program, mates),
                                      TimesTraced(*two.second.program, mates)};
        const size_t overBefore[] = {TimesTraced(*two.first.program, over),
                                     TimesTraced(*two.second.program, over)};
        int player = 0;
        for (const char* move : moves) {
            if (std::string failed = Move(player, move); !failed.empty())
                return failed;
            player = 1 - player;
        }
        if (!two.BothTraced(mates, matesBefore[0], matesBefore[1]) ||
            !two.BothTraced(over, overBefore[0], overBefore[1]))
            return "the mate and the win did not reach both boards";
        return {};
    }

    TwoPlayersOnDisplay two{"chess-xvfb"};
};

TEST_F(ChessXvfbTest, TwoProgramsPlayTwoMatesByClicksAndStartTheNextGameByTheMenu)
{
    ASSERT_EQ(two.Start(vesk::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    ASSERT_EQ(two.TakeSeat(2), "");

    ASSERT_EQ(Play({"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"}, 0), "") << two.Traces();
    // The fallen king's animation runs a moment.
    WaitWhileDraining(
        {two.first.program.get(), two.second.program.get()}, [] { return false; }, std::chrono::seconds(2));
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-white.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-black.png"));

    // White's menu, Game, New game: the pieces stand at the start again on both boards, where
    // the next game is played.
    const std::string menu = two.OpenBoardMenu(two.first, 230, 160);
    ASSERT_FALSE(menu.empty()) << "no menu on white's board";
    ASSERT_TRUE(win::test::TypeKeys("", {"g", "n"}));
    ASSERT_EQ(Play({"f2f3", "e7e5", "g2g4", "d8h4"}, 1), "") << two.Traces();
    WaitWhileDraining(
        {two.first.program.get(), two.second.program.get()}, [] { return false; }, std::chrono::seconds(2));
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-white-next.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-black-next.png"));

    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace chessxvfb
