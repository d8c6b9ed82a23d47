// Chess between two real kivrooms programs side by side on a private X server, each with its own
// home and rendezvous folder, against the test server with its game service. The first opens a
// Chess table from the keyboard and plays white as its leader; the second double-clicks the
// table's free seat 2 where its trace says the seat stands in its room, and plays black. Every move is two clicks
// through the X server at the squares of the mover's board (where its trace says the board
// stands, black's turned round): 1.f3 e5 2.g4 Qh4#. Both programs' traces must then hold the four
// moves, the mate and black's win; a picture of each window is saved beside the test program.

#include "games/chess/plugin/VeskIds.h"
#include "platform/com/ServerModule.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/ChessBoardPoints.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace chessxvfb {
namespace {

using namespace firstscreen;

// The two chat windows side by side on a display wide enough for both, tall enough that the
// place's pane holds the whole board.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 760;
constexpr WindowPlace kWhiteWindow{8, 16, 780, 720};
constexpr WindowPlace kBlackWindow{808, 16, 780, 720};

// A player's program on the display: its chat window and where its board's corner stands.
struct Player
{
    ::Program& program;
    std::string window;
    bool white;
    win::POINT corner{};
};

// The board's corner from the program's last trace of it; false before the board has shown.
bool ReadBoardCorner(Player& player)
{
    const std::optional<std::vector<int>> at = LastTracedNumbers(player.program, "game board: its corner at ", 2);
    if (!at)
        return false;
    player.corner = {(*at)[0], (*at)[1]};
    return true;
}

// A click through the X server at the board square ("e2") of the player's board, seen from its
// side.
bool ClickSquare(const Player& player, const char* square)
{
    const int row = 8 - (square[1] - '0'), column = square[0] - 'a';
    const int screenRow = player.white ? row : 7 - row, screenColumn = player.white ? column : 7 - column;
    const win::POINT p = ChessSquareMiddle(screenRow, screenColumn);
    return win::test::FocusWindow(player.window) &&
           win::test::ClickAt(player.corner.x + p.x, player.corner.y + p.y);
}

// The mover lifts the piece and puts it down ("f2f3") until both programs' traces hold the move.
// Clicks before the control has taken the turn (the turn's dispatch may still be on its way) do
// nothing, so the pair goes again after a pause; a lift that did take is put down by the next
// pair's second click.
std::string Move(Player& mover, ::Program& other, int player, const char* move)
{
    const std::string from(move, 2), to(move + 2, 2);
    const std::string line = "player " + std::to_string(player) + " moves " + from + to;
    const size_t before = TimesTraced(mover.program, line);
    const auto deadline = win::test::DeadlineAfter(kDisplayBound);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!ClickSquare(mover, from.c_str()))
            return "the click at " + from + " did not reach the display";
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (!ClickSquare(mover, to.c_str()))
            return "the click at " + to + " did not reach the display";
        if (WaitWhileDraining({&mover.program, &other},
                              [&] { return TimesTraced(mover.program, line) > before; },
                              std::chrono::seconds(3)))
            break;
    }
    if (!WaitWhileDraining({&mover.program, &other}, [&] {
            return TimesTraced(mover.program, line) > before && TimesTraced(other, line) > 0;
        }))
        return "the move " + std::string(move) + " did not reach both programs";
    return {};
}

// A picture of the program's window, saved beside the test program.
bool SaveWindowPicture(const std::string& window, const std::string& name)
{
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/" + name;
    return win::test::RunProgram({"import", "-window", window, png}) == 0;
}

// Made as scripts/run makes the second program's home: the same server under another nickname.
std::string MakeSecondHome(const std::string& folder, const FirstScreenScenario& room, uint16_t port,
                           std::string& home, std::string& runtime)
{
    home = folder + "/home";
    runtime = folder + "/run";
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    std::filesystem::create_directories(runtime, ec);
    if (ec)
        return "cannot make the second program's folders below " + folder;
    ::chmod(runtime.c_str(), 0700);
    return MakeRunHome(home, RunHomeSettings{room.Options().address, port, "Partner", kBlackWindow});
}

// The chess plug-in entered under the games key of the home.
bool RegisterChessIn(const std::string& home)
{
    ::setenv("ZX_HOME", home.c_str(), 1);
    return win::com::RegisterServerModule(vesk::kModuleName, false) == win::S_OK;
}

TEST(ChessXvfbTest, TwoProgramsPlayFoolsMateByClicksOnTheDisplay)
{
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!win::test::HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    win::test::TempFolder folder("chess-xvfb");
    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why, kScreenWidth, kScreenHeight);
    ASSERT_FALSE(display.empty()) << why;

    FirstScreenOptions options;
    options.folder = folder.path("white");
    options.memberCount = 0;
    options.gameService = true;
    options.window = kWhiteWindow;
    FirstScreenScenario room(options);
    ASSERT_EQ(room.StartServerAndHome(), "");
    std::string blackHome, blackRuntime;
    ASSERT_EQ(MakeSecondHome(folder.path("black"), room, room.Server().Port(), blackHome, blackRuntime), "");
    const char* const ownHome = std::getenv("ZX_HOME");
    const std::string keptHome = ownHome ? ownHome : "";
    ASSERT_TRUE(RegisterChessIn(room.Home()));
    ASSERT_TRUE(RegisterChessIn(blackHome));
    if (keptHome.empty())
        ::unsetenv("ZX_HOME");
    else
        ::setenv("ZX_HOME", keptHome.c_str(), 1);

    std::string stalled;
    const std::unique_ptr<::Program> whiteProgram = StartProgramInRoom(
        {"Place=" + options.StartPlace()}, ProgramEnvironment(room.Home(), room.Runtime(), display),
        [&] { return room.Server().Model()->placeOf(options.nickname) == options.StartPlace(); }, stalled);
    ASSERT_TRUE(whiteProgram) << stalled;
    const std::unique_ptr<::Program> blackProgram = StartProgramInRoom(
        {"Place=" + options.StartPlace()}, ProgramEnvironment(blackHome, blackRuntime, display),
        [&] { return room.Server().Model()->placeOf("Partner") == options.StartPlace(); }, stalled);
    ASSERT_TRUE(blackProgram) << stalled;
    ::Program& white = *whiteProgram;
    ::Program& black = *blackProgram;
    auto traces = [&] { return "white:\n" + white.Lines() + "\nblack:\n" + black.Lines(); };
    Player whitePlayer{white, win::test::WaitForMappedWindow(white.Pid(), kWhiteWindow.width, kWhiteWindow.height,
                                                             kDisplayBound),
                       true};
    Player blackPlayer{black, win::test::WaitForMappedWindow(black.Pid(), kBlackWindow.width, kBlackWindow.height,
                                                             kDisplayBound),
                       false};
    ASSERT_FALSE(whitePlayer.window.empty()) << traces();
    ASSERT_FALSE(blackPlayer.window.empty()) << traces();

    // White opens the table and stands at it with its board.
    ASSERT_EQ(OpenTableByKeys(white, whitePlayer.window, "game board: its corner at "), "") << traces();
    ASSERT_TRUE(WaitWhileDraining({&white, &black}, [&] { return ReadBoardCorner(whitePlayer); })) << traces();

    // Black double-clicks the table's free seat 2 where its room shows it, and its board shows.
    // The double click goes again while no board shows: a first one was seen to do nothing now and
    // then (cause not found; a second one always joined).
    bool joined = false;
    for (int attempt = 0; attempt < 10 && !joined; ++attempt) {
        std::optional<std::vector<int>> seat;
        ASSERT_TRUE(WaitWhileDraining({&white, &black}, [&] {
            return (seat = LastTracedNumbers(black, " seat 2 free at ", 4)).has_value();
        })) << traces();
        const int x = ((*seat)[0] + (*seat)[2]) / 2, y = ((*seat)[1] + (*seat)[3]) / 2;
        ASSERT_TRUE(win::test::FocusWindow(blackPlayer.window));
        ASSERT_EQ(win::test::RunProgram({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y),
                                         "click", "--repeat", "2", "--delay", "80", "1"}),
                  0);
        joined = WaitWhileDraining({&white, &black}, [&] { return ReadBoardCorner(blackPlayer); },
                                   std::chrono::seconds(5));
    }
    if (!joined)
        SaveWindowPicture("root", "chess-xvfb-join.png");
    ASSERT_TRUE(joined) << traces();

    ASSERT_EQ(Move(whitePlayer, black, 0, "f2f3"), "") << traces();
    ASSERT_EQ(Move(blackPlayer, white, 1, "e7e5"), "") << traces();
    ASSERT_EQ(Move(whitePlayer, black, 0, "g2g4"), "") << traces();
    ASSERT_EQ(Move(blackPlayer, white, 1, "d8h4"), "") << traces();

    // White's control answers the mate; both programs end the game with black the winner.
    ASSERT_TRUE(WaitWhileDraining({&white, &black}, [&] {
        for (const ::Program* program : {&white, &black})
            if (TimesTraced(*program, ": player 1 mates") == 0 ||
                TimesTraced(*program, ": game over, black wins") == 0)
                return false;
        return true;
    })) << traces();
    // The fallen king's animation runs a moment.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(SaveWindowPicture(whitePlayer.window, "chess-xvfb-white.png"));
    EXPECT_TRUE(SaveWindowPicture(blackPlayer.window, "chess-xvfb-black.png"));

    for (::Program* program : {&white, &black}) {
        ASSERT_TRUE(program->Terminate());
        EXPECT_EQ(program->WaitForExit(), 0) << traces();
    }
    EXPECT_EQ(room.Stop(), "");
}

} // namespace
} // namespace chessxvfb
