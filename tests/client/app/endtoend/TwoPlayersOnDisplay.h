#pragma once
// Two real kivrooms programs side by side on a private X server, in the shape scripts/run
// --second gives them: the test server with its game service, the first program from the run's
// home as Runner, the second from a home of its own as Partner, one game plug-in registered in
// both. The first opens the game's table by the menus (Games, Start a Game..., the Game List, the
// Game Details); the second double-clicks a free seat where its room shows it; each then plays by
// clicks on its own board, which stands where the program's trace says.

#include "platform/com/ServerModule.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/RunHome.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firstscreen {

class TwoPlayersOnDisplay
{
public:
    // A player's program on the display: its chat window and its board's corner on the screen.
    struct Player
    {
        std::unique_ptr<::Program> program;
        std::string window;
        std::optional<win::POINT> corner;
    };

    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 760;

    explicit TwoPlayersOnDisplay(const std::string& folderName) : m_folder(folderName) {}
    ~TwoPlayersOnDisplay();
    TwoPlayersOnDisplay(const TwoPlayersOnDisplay&) = delete;
    TwoPlayersOnDisplay& operator=(const TwoPlayersOnDisplay&) = delete;

    // Why the test cannot run here (no Xvfb, xdotool or import), or empty.
    static std::string Missing();
    // The display, the server, both homes with the plug-in (its module's file name) registered,
    // and both programs in the room; an error text, empty when all stand.
    std::string Start(const char* moduleName);
    // The first program opens a table of the game by the menus and its board shows.
    std::string OpenTable();
    // The second program double-clicks its room's free seat until its board shows.
    std::string TakeSeat(int seat);
    // Where a dialog's button stands: its middle and the template's size, in dialog units.
    struct DialogButton
    {
        int x, y, width, height;
    };
    // Waits for the player's dialog of that title and answers it with Return, then, while it
    // stays (a Return may come before the dialog has the keyboard, and a game's dialog may take
    // no keys), with a click on the button as a user would; an error text, empty once it went.
    std::string AnswerDialog(const Player& player, const std::string& title, DialogButton button);
    // Waits for the player's dialog of that title and presses Return once while the dialog has
    // the keyboard (as a window manager gives it to a window that shows), as a user answers a
    // dialog by its default button; an error text, empty once the dialog went.
    std::string PressReturnOn(const Player& player, const std::string& title);
    // A click through the X server at a point of the player's board.
    bool ClickBoard(const Player& player, int x, int y);
    // A click at a point of the player's board while the other program has the keyboard: the
    // focus and the click reach the program together, as a window manager that focuses on a
    // click gives them.
    bool ClickIntoBoard(const Player& player, int x, int y);
    // The right button at a point of the player's board, again while no menu shows (a press
    // during the board's animations may go unseen); the menu's window, empty when none showed.
    std::string OpenBoardMenu(const Player& player, int x, int y);
    // The colour of a screen pixel as the X server shows it ("#RRGGBB"), empty when it could not
    // be read.
    static std::string ScreenPixel(int x, int y);
    // A picture of the player's window as a PNG file.
    bool SavePicture(const Player& player, const std::string& path);
    // Waits until both programs' traces hold the text (after the counts they had before); false
    // after the display bound.
    bool BothTraced(const std::string& text, size_t firstBefore = 0, size_t secondBefore = 0);
    // Both programs' traces, for a failure's message.
    std::string Traces() const;
    // Both programs end cleanly, then the server.
    std::string Stop();

    Player first, second;
    FirstScreenScenario& Room() { return *m_room; }

private:
    bool ReadBoardCorner(Player& player);

    win::test::TempFolder m_folder;
    win::test::XvfbServer m_xvfb;
    std::unique_ptr<FirstScreenScenario> m_room;
    bool m_stopped = false;
};

namespace twoplayers {

// The two chat windows side by side, tall enough that the place's pane holds a whole board.
constexpr WindowPlace kFirstWindow{8, 16, 780, 720};
constexpr WindowPlace kSecondWindow{808, 16, 780, 720};

// The plug-in entered under the games key of the home; ZX_HOME is kept as it was.
inline bool RegisterIn(const std::string& home, const char* moduleName)
{
    const char* const own = std::getenv("ZX_HOME");
    const std::string kept = own ? own : "";
    ::setenv("ZX_HOME", home.c_str(), 1);
    const bool ok = win::com::RegisterServerModule(moduleName, false) == win::S_OK;
    if (kept.empty())
        ::unsetenv("ZX_HOME");
    else
        ::setenv("ZX_HOME", kept.c_str(), 1);
    return ok;
}

} // namespace twoplayers

inline TwoPlayersOnDisplay::~TwoPlayersOnDisplay()
{
    if (!m_stopped)
        Stop();
}

inline std::string TwoPlayersOnDisplay::Missing()
{
    return win::test::MissingDisplayTools();
}

inline std::string TwoPlayersOnDisplay::Start(const char* moduleName)
{
    std::string why;
    const std::string display = win::test::StartSdlDisplay(m_xvfb, why, kScreenWidth, kScreenHeight);
    if (display.empty())
        return why;

    FirstScreenOptions options;
    options.folder = m_folder.path("first");
    options.memberCount = 0;
    options.gameService = true;
    options.window = twoplayers::kFirstWindow;
    m_room = std::make_unique<FirstScreenScenario>(options);
    if (std::string failed = m_room->StartServerAndHome(); !failed.empty())
        return failed;
    // The second home as scripts/run makes it: the same server under another nickname, with its
    // own rendezvous folder.
    const std::string secondHome = m_folder.path("second") + "/home";
    const std::string secondRuntime = m_folder.path("second") + "/run";
    std::error_code ec;
    std::filesystem::create_directories(secondHome, ec);
    std::filesystem::create_directories(secondRuntime, ec);
    if (ec)
        return "cannot make the second program's folders";
    ::chmod(secondRuntime.c_str(), 0700);
    if (std::string failed = MakeRunHome(secondHome, RunHomeSettings{options.address, m_room->Server().Port(),
                                                                     "Partner", twoplayers::kSecondWindow});
        !failed.empty())
        return failed;
    if (!twoplayers::RegisterIn(m_room->Home(), moduleName) || !twoplayers::RegisterIn(secondHome, moduleName))
        return std::string("cannot register ") + moduleName;

    std::string stalled;
    const std::string place = options.StartPlace();
    auto model = [this] { return m_room->Server().Model(); };
    first.program = StartProgramInRoom({"Place=" + place}, ProgramEnvironment(m_room->Home(), m_room->Runtime(), display),
                                       [&] { return model()->placeOf(options.nickname) == place; }, stalled);
    if (!first.program)
        return stalled;
    second.program = StartProgramInRoom({"Place=" + place}, ProgramEnvironment(secondHome, secondRuntime, display),
                                        [&] { return model()->placeOf("Partner") == place; }, stalled);
    if (!second.program)
        return stalled;
    first.window = win::test::WaitForMappedWindow(first.program->Pid(), twoplayers::kFirstWindow.width, twoplayers::kFirstWindow.height,
                                                  kDisplayBound);
    second.window = win::test::WaitForMappedWindow(second.program->Pid(), twoplayers::kSecondWindow.width,
                                                   twoplayers::kSecondWindow.height, kDisplayBound);
    if (first.window.empty() || second.window.empty())
        return "a chat window did not show\n" + Traces();
    return {};
}

inline bool TwoPlayersOnDisplay::ReadBoardCorner(Player& player)
{
    const std::optional<std::vector<int>> at = LastTracedNumbers(*player.program, "game board: its corner at ", 2);
    if (!at)
        return false;
    player.corner = win::POINT{(*at)[0], (*at)[1]};
    return true;
}

inline std::string TwoPlayersOnDisplay::OpenTable()
{
    if (std::string failed = OpenTableByKeys(*first.program, first.window, "game board: its corner at ");
        !failed.empty())
        return failed + "\n" + Traces();
    if (!WaitWhileDraining({first.program.get(), second.program.get()}, [&] { return ReadBoardCorner(first); }))
        return "the first program's board did not show\n" + Traces();
    return {};
}

inline std::string TwoPlayersOnDisplay::TakeSeat(int seat)
{
    // The double click goes again while no board shows: a first one was seen to do nothing now
    // and then.
    const std::string free = " seat " + std::to_string(seat) + " free at ";
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::optional<std::vector<int>> place;
        if (!WaitWhileDraining({first.program.get(), second.program.get()},
                               [&] { return (place = LastTracedNumbers(*second.program, free, 4)).has_value(); }))
            return "the second program's room shows no free seat " + std::to_string(seat) + "\n" + Traces();
        const int x = ((*place)[0] + (*place)[2]) / 2, y = ((*place)[1] + (*place)[3]) / 2;
        if (!win::test::FocusWindow(second.window) || !win::test::DoubleClickAt(x, y))
            return "the double click did not reach the display";
        if (WaitWhileDraining({first.program.get(), second.program.get()}, [&] { return ReadBoardCorner(second); },
                              std::chrono::seconds(5)))
            return {};
    }
    return "the second program's board did not show after double clicks on seat " + std::to_string(seat) + "\n" +
           Traces();
}

inline std::string TwoPlayersOnDisplay::AnswerDialog(const Player& player, const std::string& title,
                                                     DialogButton button)
{
    std::string dialog;
    if (!WaitWhileDraining({first.program.get(), second.program.get()}, [&] {
            return !(dialog = win::test::MappedWindowTitled(player.program->Pid(), title)).empty();
        }))
        return "no dialog \"" + title + "\"\n" + Traces();
    const auto shown = [&] {
        const std::vector<std::string> now = win::test::MappedWindowsOf(player.program->Pid());
        return std::find(now.begin(), now.end(), dialog) != now.end();
    };
    const auto deadline = std::chrono::steady_clock::now() + kDisplayBound;
    for (int attempt = 0; shown() && std::chrono::steady_clock::now() < deadline; ++attempt) {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(dialog);
        if (attempt % 2 == 1 && at) {
            const int caption = 22, client = at->height - caption;
            win::test::ClickAt(at->x + at->width * button.x / button.width,
                               at->y + caption + client * button.y / button.height);
        } else if (win::test::FocusWindow(dialog)) {
            win::test::TypeKeys("", {"Return"});
        }
        WaitWhileDraining({first.program.get(), second.program.get()}, [&] { return !shown(); },
                          std::chrono::seconds(3));
    }
    return shown() ? "the dialog \"" + title + "\" stayed" : std::string();
}

inline std::string TwoPlayersOnDisplay::PressReturnOn(const Player& player, const std::string& title)
{
    std::string dialog;
    if (!WaitWhileDraining({first.program.get(), second.program.get()}, [&] {
            return !(dialog = win::test::MappedWindowTitled(player.program->Pid(), title)).empty();
        }))
        return "no dialog \"" + title + "\"\n" + Traces();
    if (!win::test::FocusWindow(dialog) || !win::test::TypeKeys("", {"Return"}))
        return "the Return did not reach the display";
    const bool gone = WaitWhileDraining({first.program.get(), second.program.get()}, [&] {
        const std::vector<std::string> now = win::test::MappedWindowsOf(player.program->Pid());
        return std::find(now.begin(), now.end(), dialog) == now.end();
    });
    return gone ? std::string() : "the dialog \"" + title + "\" stayed after Return\n" + Traces();
}

inline bool TwoPlayersOnDisplay::ClickBoard(const Player& player, int x, int y)
{
    return player.corner && win::test::FocusWindow(player.window) &&
           win::test::ClickAt(player.corner->x + x, player.corner->y + y);
}

inline bool TwoPlayersOnDisplay::ClickIntoBoard(const Player& player, int x, int y)
{
    return player.corner && win::test::RunProgram({"xdotool", "windowfocus", player.window, "mousemove",
                                                   std::to_string(player.corner->x + x),
                                                   std::to_string(player.corner->y + y), "click", "1"}) == 0;
}

inline std::string TwoPlayersOnDisplay::OpenBoardMenu(const Player& player, int x, int y)
{
    const std::vector<std::string> before = win::test::MappedWindowsOf(player.program->Pid());
    std::string menu;
    const auto shown = [&] {
        for (const std::string& window : win::test::MappedWindowsOf(player.program->Pid()))
            if (std::find(before.begin(), before.end(), window) == before.end())
                menu = window;
        return !menu.empty();
    };
    for (int attempt = 0; attempt < 5 && menu.empty(); ++attempt) {
        if (!player.corner || !win::test::FocusWindow(player.window) ||
            !win::test::PointerInputAt(player.corner->x + x, player.corner->y + y, {"click", "3"}))
            return {};
        WaitWhileDraining({first.program.get(), second.program.get()}, shown, std::chrono::seconds(5));
    }
    return menu;
}

inline std::string TwoPlayersOnDisplay::ScreenPixel(int x, int y)
{
    const std::string text = win::test::ProgramOutput(
        {"import", "-window", "root", "-crop", "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8",
         "txt:-"});
    const size_t hash = text.rfind('#'); // after the header's comment
    return hash == std::string::npos ? std::string() : text.substr(hash, 7);
}

inline bool TwoPlayersOnDisplay::SavePicture(const Player& player, const std::string& path)
{
    return win::test::RunProgram({"import", "-window", player.window, path}) == 0;
}

inline bool TwoPlayersOnDisplay::BothTraced(const std::string& text, size_t firstBefore, size_t secondBefore)
{
    return WaitWhileDraining({first.program.get(), second.program.get()}, [&] {
        return TimesTraced(*first.program, text) > firstBefore && TimesTraced(*second.program, text) > secondBefore;
    });
}

inline std::string TwoPlayersOnDisplay::Traces() const
{
    return "first:\n" + (first.program ? first.program->Lines() : std::string()) + "\nsecond:\n" +
           (second.program ? second.program->Lines() : std::string());
}

inline std::string TwoPlayersOnDisplay::Stop()
{
    m_stopped = true;
    std::string failed;
    for (Player* player : {&first, &second}) {
        if (!player->program)
            continue;
        if (!player->program->Terminate())
            failed += "a program did not end\n";
        else if (player->program->WaitForExit() != 0)
            failed += "a program ended with an error\n";
    }
    if (m_room) {
        failed += m_room->Stop();
    }
    return failed;
}

} // namespace firstscreen
