// scripts/run with a display, as a user tries the community's pages: the run's kivrooms on a
// private X server, driven through its menus with the keyboard and the mouse as a user does.
// "How to use" in the help menu shows help that explains the program (text down the page, not
// a heading and a link), and in the Directory window (Go, Favorite Places, Directory...) a click
// on a place moves the member there, as the same place's link does in the room's page. The
// script runs from a copy whose setup and build steps do nothing, over the programs of this
// build; what the windows do not show is read from their titles.

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/client/app/RunScriptTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using runscript::Marked;

constexpr std::chrono::seconds kBound{60};
// The chat window's title in a place of the run's community.
const std::string kChatTitle = "Pomerly Chat - [Run Community: ";

// The run's first kivrooms: the process of the run started on the start place.
pid_t KivroomsOf(const std::string& mark)
{
    for (pid_t pid : Marked(mark)) {
        const std::string line = win::test::ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
        if (line.find("/kivrooms") != std::string::npos && line.find("Place=") != std::string::npos)
            return pid;
    }
    return -1;
}

std::string TitleOf(const std::string& window)
{
    std::string name = win::test::ProgramOutput({"xdotool", "getwindowname", window});
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    return name;
}

uint32_t Pixel(const win::gdi::Surface& shot, int x, int y)
{
    return shot.pixel(x, y) & 0xffffff;
}

bool Dark(uint32_t pixel)
{
    return (pixel >> 16) < 80 && ((pixel >> 8) & 0xff) < 80 && (pixel & 0xff) < 80;
}

// The page's link colour.
bool LinkBlue(uint32_t pixel)
{
    return (pixel >> 16) < 60 && ((pixel >> 8) & 0xff) < 60 && (pixel & 0xff) > 200;
}

// How many rows of the rectangle hold text (a dark pixel).
int TextRows(const win::gdi::Surface& shot, int left, int top, int right, int bottom)
{
    int rows = 0;
    for (int y = top; y < bottom && y < shot.height(); ++y)
        for (int x = left; x < right && x < shot.width(); ++x)
            if (Dark(Pixel(shot, x, y))) {
                ++rows;
                break;
            }
    return rows;
}

// The lines of link text in the window's area, top to bottom: where each starts (its first
// pixel's column and its middle row).
std::vector<std::pair<int, int>> LinkLines(const win::gdi::Surface& shot, const win::test::NativeGeometry& area)
{
    std::vector<std::pair<int, int>> lines;
    int first = -1;
    int left = 0;
    for (int y = std::max(area.y, 0); y <= area.y + area.height && y < shot.height(); ++y) {
        int at = -1;
        for (int x = std::max(area.x, 0); x < area.x + area.width && x < shot.width() && at < 0; ++x)
            if (LinkBlue(Pixel(shot, x, y)))
                at = x;
        if (at >= 0 && first < 0) {
            first = y;
            left = at;
        } else if (at >= 0) {
            left = std::min(left, at);
        } else if (first >= 0) {
            lines.push_back({left, (first + y) / 2});
            first = -1;
        }
    }
    return lines;
}

TEST(RunScriptDisplayTest, HowToUseExplainsTheProgramAndADirectoryPlaceMovesTheMemberThere)
{
    if (!win::test::ChromiumPresent())
        GTEST_SKIP() << "the run shows its pages in Chromium, which is not installed";
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why, 1024, 768);
    ASSERT_FALSE(display.empty()) << why;

    win::test::TempFolder tree("runscript-display");
    win::test::TempFolder runtime("runscript-display-rt");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    ASSERT_NO_THROW(runscript::MakeRunTree(tree));
    const std::string mark = "ZX_RUN_MARK=" + tree.path();
    const pid_t script = runscript::StartRun(
        tree, {},
        runscript::RunEnvironment({"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "XDG_RUNTIME_DIR=" + runtime.path(),
                                   "ZX_TRACE=" + tree.path("kivrooms.trace"), mark}),
        tree.path("run.out"));
    ASSERT_NE(script, -1);

    pid_t kivrooms = -1;
    std::string chat;
    const auto titled = [&](const std::string& place) {
        return [&, place] { return TitleOf(chat) == kChatTitle + place + "]"; };
    };
    EXPECT_TRUE(win::test::PollUntil(
        [&] {
            if (kivrooms < 0)
                kivrooms = KivroomsOf(mark);
            if (kivrooms >= 0 && chat.empty())
                chat = win::test::MappedWindowTitledFrom(kivrooms, kChatTitle);
            return !chat.empty() && titled("The Lobby")();
        },
        kBound))
        << win::test::ReadWholeFile(tree.path("run.out"));

    if (!chat.empty()) {
        // A command from the menus by the mouse: a click on each of the menus' items in turn,
        // each once its menu shows. The menus stand where the chat window's menu bar puts them
        // on this screen (points in the window). The clicks go again while what they do does not
        // happen: a click before its menu showed was lost.
        const std::optional<win::test::NativeGeometry> frame = win::test::GeometryOf(chat);
        ASSERT_TRUE(frame);
        const auto fromMenu = [&](const std::vector<std::pair<int, int>>& items, const std::function<bool()>& done) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                win::test::FocusWindow(chat);
                win::test::TypeKeys("", {"Escape"});
                for (const auto& [x, y] : items) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(700));
                    win::test::ClickAt(frame->x + x, frame->y + y);
                }
                if (win::test::PollUntil(done, std::chrono::seconds(15)))
                    return true;
            }
            return false;
        };
        // Raruviz Help, How to use Raruviz.
        EXPECT_TRUE(fromMenu({{439, 30}, {471, 51}}, titled("Help"))) << TitleOf(chat);
        // Help fills the page with text, where a heading and a link leave it empty: rows of text
        // at the left of the page, below its heading and clear of the avatars.
        std::shared_ptr<win::gdi::Surface> shot;
        int rows = 0;
        win::test::PollUntil(
            [&] {
                shot = win::test::Screenshot(display, "run-help");
                rows = shot ? TextRows(*shot, 12, 250, 150, 470) : 0;
                return rows >= 40;
            },
            std::chrono::seconds(30), std::chrono::milliseconds(500));
        EXPECT_GE(rows, 40) << "the help page shows no text below its heading";
        if (shot)
            win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/run-help.png");

        // Go, Favorite Places, Directory....
        std::string directory;
        EXPECT_TRUE(fromMenu({{78, 30}, {122, 175}, {222, 211}}, [&] {
            return !(directory = win::test::MappedWindowTitled(kivrooms, "Directory")).empty();
        }));
        const std::optional<win::test::NativeGeometry> area =
            directory.empty() ? std::nullopt : win::test::GeometryOf(directory);
        std::vector<std::pair<int, int>> links;
        win::test::PollUntil(
            [&] {
                shot = win::test::Screenshot(display, "run-directory");
                links = shot && area ? LinkLines(*shot, *area) : links;
                return links.size() >= 5;
            },
            kBound, std::chrono::milliseconds(500));
        // The second place the directory lists is the garden.
        ASSERT_GE(links.size(), 2u) << "the directory shows no places";
        ASSERT_TRUE(win::test::ClickAt(links[1].first + 3, links[1].second));
        EXPECT_TRUE(win::test::PollUntil(titled("The Garden"), kBound))
            << "the member stayed in " << TitleOf(chat);
        // The garden's page, a heading and a link, takes the help's place.
        win::test::PollUntil(
            [&] {
                shot = win::test::Screenshot(display, "run-garden");
                return shot && TextRows(*shot, 12, 250, 150, 470) == 0;
            },
            std::chrono::seconds(30), std::chrono::milliseconds(500));
        if (shot)
            win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/run-directory-garden.png");
        EXPECT_TRUE(win::test::MappedWindowTitled(kivrooms, "Directory").empty())
            << "the Directory window stayed open";
    }

    ::kill(script, SIGTERM);
    ::waitpid(script, nullptr, 0);
    EXPECT_TRUE(win::test::PollUntil([&] { return Marked(mark).empty(); }, std::chrono::seconds(10)));
    for (pid_t pid : Marked(mark))
        ::kill(pid, SIGKILL);
}

} // namespace
