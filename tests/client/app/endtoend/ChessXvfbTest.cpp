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

#include <algorithm>
#include <initializer_list>
#include <string>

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

    // Whether the player's board has taken the turn since the last move of either player: its
    // control traces when it takes the clicks of a move.
    static bool MayMove(const ::Program& program, int player)
    {
        const std::string& lines = program.Lines();
        const auto after = [&](const std::string& text) {
            const size_t at = lines.rfind(text);
            return at == std::string::npos ? 0 : at + 1;
        };
        return after(": player " + std::to_string(player) + " may move\n") >
               std::max(after(": player 0 moves "), after(": player 1 moves "));
    }

    // The mover (0 white, 1 black) lifts the piece once its board has taken the turn and puts it
    // down ("f2f3") once it traced the lift; both programs' traces then hold the move. One click
    // each: a second click on a lifted piece would put it back.
    std::string Move(int player, const std::string& move)
    {
        const TwoPlayersOnDisplay::Player& mover = player == 0 ? two.first : two.second;
        const std::string from = move.substr(0, 2), to = move.substr(2, 2);
        const std::string head = ": player " + std::to_string(player);
        const std::string line = head + " moves " + move + "\n", lift = head + " lifts " + from + "\n";
        const size_t firstBefore = TimesTraced(*two.first.program, line);
        const size_t secondBefore = TimesTraced(*two.second.program, line);
        const std::initializer_list<::Program*> programs = {two.first.program.get(), two.second.program.get()};
        if (!WaitWhileDraining(programs, [&] { return MayMove(*mover.program, player); }))
            return "player " + std::to_string(player) + "'s board did not take the turn for " + move;
        const size_t liftsBefore = TimesTraced(*mover.program, lift);
        if (!ClickSquare(mover, player == 0, from))
            return "the click at " + from + " did not reach the display";
        if (!WaitWhileDraining(programs, [&] { return TimesTraced(*mover.program, lift) > liftsBefore; }))
            return "the click at " + from + " lifted nothing";
        if (!ClickSquare(mover, player == 0, to))
            return "the click at " + to + " did not reach the display";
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
        const size_t fallenBefore[] = {TimesTraced(*two.first.program, kKingFallen),
                                       TimesTraced(*two.second.program, kKingFallen)};
        int player = 0;
        for (const char* move : moves) {
            if (std::string failed = Move(player, move); !failed.empty())
                return failed;
            player = 1 - player;
        }
        if (!two.BothTraced(mates, matesBefore[0], matesBefore[1]) ||
            !two.BothTraced(over, overBefore[0], overBefore[1]))
            return "the mate and the win did not reach both boards";
        // The pictures that follow show the king lying on both boards.
        if (!two.BothTraced(kKingFallen, fallenBefore[0], fallenBefore[1]))
            return "the losing king did not fall on both boards";
        return {};
    }

    static constexpr const char* kKingFallen = ": king fallen\n";
    TwoPlayersOnDisplay two{"chess-xvfb"};
};

TEST_F(ChessXvfbTest, TwoProgramsPlayTwoMatesByClicksAndStartTheNextGameByTheMenu)
{
    ASSERT_EQ(two.Start(vesk::kModuleName), "");
    ASSERT_EQ(two.OpenTable(), "");
    ASSERT_EQ(two.TakeSeat(2), "");

    ASSERT_EQ(Play({"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"}, 0), "") << two.Traces();
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-white.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-black.png"));

    // White's menu, Game, New game: the pieces stand at the start again on both boards, where
    // the next game is played.
    const std::string menu = two.OpenBoardMenu(two.first, 230, 160);
    ASSERT_FALSE(menu.empty()) << "no menu on white's board";
    ASSERT_TRUE(win::test::TypeKeys("", {"g", "n"}));
    ASSERT_EQ(Play({"f2f3", "e7e5", "g2g4", "d8h4"}, 1), "") << two.Traces();
    EXPECT_TRUE(two.SavePicture(two.first, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-white-next.png"));
    EXPECT_TRUE(two.SavePicture(two.second, std::string(ZX_TEST_OUTPUT) + "/chess-xvfb-black-next.png"));

    EXPECT_EQ(two.Stop(), "");
}

} // namespace
} // namespace chessxvfb
