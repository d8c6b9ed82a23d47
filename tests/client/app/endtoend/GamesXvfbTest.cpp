// The echo game's table with the real kivrooms program on a private X server: the program opens
// the table the way a user does (Games, Start a Game..., then OK in the Game List and in the Game
// Details dialog, all from the keyboard), and the table's board shows in the place's pane where
// the headless run of the same table in this process put it, with the same pixels. The
// screenshot is saved beside the test program.

#include "client/app/KivroomsProgram.h"
#include "client/core/app/CRarozedApp.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/games/framework/echo/EchoGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gamesxvfb {
namespace {

using namespace firstscreen;

constexpr std::chrono::seconds kBound = kDisplayBound;

// The board as the headless run showed it: its rectangle on the screen and its pixels there.
struct ShownBoard
{
    win::RECT rect{};
    std::vector<uint32_t> pixels;
};

// Signed on with the game service, the echo game registered in the run home and kivrooms's
// window where the settings put it.
FirstScreenOptions TableOptions(const std::string& folder)
{
    FirstScreenOptions options;
    options.folder = folder;
    options.memberCount = 0;
    options.gameService = true;
    options.window = WindowPlace{24, 16, 760, 568};
    return options;
}

// The headless run of the table in this process: where the board stands and what it shows.
std::string ShowBoardHeadless(const FirstScreenOptions& options, ShownBoard& shown)
{
    FirstScreenScenario scenario(options);
    if (std::string wrong = scenario.Start(); !wrong.empty())
        return wrong;
    if (std::string wrong = scenario.WaitForRoom(); !wrong.empty())
        return wrong;
    if (win::com::RegisterServerModule(echogame::kModuleName, false) != win::S_OK)
        return "the echo game was not registered";
    win::SetDialogScript([](const win::DialogShown& dialog) { dialog.click(win::IDOK); });
    CRarozedApp& app = scenario.Program().App();
    app.StartGame();
    const bool opened = scenario.Until([&] {
        return !app.GameWindows().empty() && win::IsWindowVisible(app.GameWindows().front());
    });
    win::SetDialogScript(nullptr);
    if (!opened)
        return "no board showed at the table";
    // A few more turns of the loop for the board's first paint.
    int turns = 0;
    scenario.Until([&] { return ++turns > 20; });
    win::GetWindowRect(app.GameWindows().front(), &shown.rect);
    const ScreenPixels screen = HeadlessScreen();
    for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
        for (int x = shown.rect.left; x < shown.rect.right; ++x)
            shown.pixels.push_back(screen.at(x, y));
    return scenario.Stop();
}

// The share of the board's pixels on the screen that equal the headless run's.
double SameShare(const ScreenPixels& screen, const ShownBoard& board)
{
    size_t same = 0, i = 0;
    for (int y = board.rect.top; y < board.rect.bottom; ++y)
        for (int x = board.rect.left; x < board.rect.right; ++x, ++i)
            if (x < screen.width && y < screen.height && screen.at(x, y) == board.pixels[i])
                ++same;
    return board.pixels.empty() ? 0.0 : double(same) / double(board.pixels.size());
}

TEST(GamesXvfbTest, TheEchoTablesBoardShowsInThePlacesPaneOnTheDisplay)
{
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    win::test::TempFolder folder("games-xvfb");

    ShownBoard board;
    ASSERT_EQ(ShowBoardHeadless(TableOptions(folder.path("headless")), board), "");
    ASSERT_GT(board.rect.right - board.rect.left, 0);

    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why);
    ASSERT_FALSE(display.empty()) << why;

    const FirstScreenOptions options = TableOptions(folder.path("display"));
    FirstScreenScenario room(options);
    ASSERT_EQ(room.StartServerAndHome(), "");
    // The game goes under the games key of the run home the program reads.
    ::setenv("ZX_HOME", room.Home().c_str(), 1);
    ASSERT_EQ(win::com::RegisterServerModule(echogame::kModuleName, false), win::S_OK);
    ::Program kivrooms({"Place=" + options.StartPlace()},
                       ProgramEnvironment(room.Home(), room.Runtime(), display));
    ASSERT_TRUE(kivrooms.Started());
    const uint32_t ownId = [&] {
        uint32_t id = 0;
        const auto deadline = win::test::DeadlineAfter(kBound);
        while (!(id = room.Server().Model()->memberId(options.nickname)) &&
               std::chrono::steady_clock::now() < deadline)
            kivrooms.Drain();
        return id;
    }();
    ASSERT_NE(ownId, 0u) << kivrooms.Lines();
    // The member enters the place once its page is reached in the browser.
    const auto entering = win::test::DeadlineAfter(kBound);
    while (room.Server().Model()->placeOf(options.nickname) != options.StartPlace() &&
           std::chrono::steady_clock::now() < entering)
        kivrooms.Drain();
    ASSERT_EQ(room.Server().Model()->placeOf(options.nickname), options.StartPlace()) << kivrooms.Lines();

    const int width = options.window.width, height = options.window.height;
    const std::string window = win::test::WaitForMappedWindow(kivrooms.Pid(), width, height, kBound);
    ASSERT_FALSE(window.empty()) << kivrooms.Lines();

    // Games, Start a Game...; the Game List's first game and the Game Details' OK are the
    // dialogs' defaults.
    ASSERT_EQ(OpenTableByKeys(kivrooms, window, "echo "), "") << kivrooms.Lines();

    // The board shows on the display as it did headless.
    std::shared_ptr<win::gdi::Surface> shot;
    double share = 0;
    const auto deadline = win::test::DeadlineAfter(kBound);
    while (share < 0.95 && std::chrono::steady_clock::now() < deadline) {
        kivrooms.Drain();
        shot = win::test::Screenshot(display, "games");
        share = shot ? SameShare(PixelsOf(shot), board) : 0.0;
    }
    ASSERT_TRUE(shot);
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/games-xvfb.png";
    EXPECT_TRUE(win::gdi::SavePng(*shot, png)) << png;
    EXPECT_GE(share, 0.95) << RectText(board.rect) << "\n" << kivrooms.Lines();

    ASSERT_TRUE(kivrooms.Terminate());
    EXPECT_EQ(kivrooms.WaitForExit(), 0) << kivrooms.Lines();
    EXPECT_EQ(room.Stop(), "");
}

} // namespace
} // namespace gamesxvfb
