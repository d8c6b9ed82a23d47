// The chat window's Go menu with the real kivrooms on a private X server, driven by the pointer
// and the keys as a member drives it: Favorite Places opens with the pointer resting on its item,
// paints, closes again with Escape and takes the member to the favourite chosen, where a favourite
// that names an action link runs nothing; Leave Room, then
// Enter Room, takes the member out of the room and back in. The server's place model tells where
// the member stands; the screenshots of the open sub-menu and of the closed menu go beside the
// test program.

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/ScreenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gomenuxvfb {
namespace {

using namespace firstscreen;

const char* const kLobbyPage =
    "<html><head><title>The Lobby</title></head><body style=\"background:#c0e0ff\"></body></html>";
const char* const kGardenPage =
    "<html><head><title>The Garden</title></head><body style=\"background:#c0ffc0\"></body></html>";

// The bar's third item, "Go", from the chat window's corner: under the 4-pixel frame and the
// caption, behind "File" and "Edit" as the menu font lays them out.
constexpr int kGoX = 78;
constexpr int kGoY = 31;
// A pop-up's frame and its text items' height.
constexpr int kMenuFrame = 3;
constexpr int kItemHeight = 18;

class GoMenuXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!win::test::ChromiumPresent())
            GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
        if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_NE(pages.Port(), 0);
        pages.Set("/lobby.htm", {200, kLobbyPage, true, false, "text/html"});
        pages.Set("/garden.htm", {200, kGardenPage, true, false, "text/html"});
        options.pageHost = "127.0.0.2:" + std::to_string(pages.Port());
        std::string why;
        display = win::test::StartSdlDisplay(xvfb, why);
        ASSERT_FALSE(display.empty()) << why;
    }

    // The server, the home (with the favourites file given) and kivrooms in the start place's
    // room, its chat window shown.
    void StartInRoom(const std::string& favourites)
    {
        options.folder = folder.path("run");
        options.memberCount = 0;
        options.window = WindowPlace{24, 16, 760, 568};
        room = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(room->StartServerAndHome(), "");
        std::ofstream(room->Home() + "/rarozed.txt", std::ios::binary) << favourites;
        std::string stalled;
        const std::string place = options.StartPlace();
        kivrooms = StartProgramInRoom({"Place=" + place}, ProgramEnvironment(room->Home(), room->Runtime(), display),
                                      [&] { return room->Server().Model()->placeOf(options.nickname) == place; },
                                      stalled);
        ASSERT_TRUE(kivrooms) << stalled;
        window = win::test::WaitForMappedWindow(kivrooms->Pid(), options.window.width, options.window.height,
                                                kDisplayBound);
        ASSERT_FALSE(window.empty()) << kivrooms->Lines();
        // The splash goes within seconds of the start; a menu opened before would be taken for it.
        ASSERT_TRUE(MappedCountBecomes(1, kDisplayBound)) << "the splash stayed";
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(window);
        ASSERT_TRUE(at);
        corner = *at;
    }

    void TearDown() override
    {
        if (kivrooms) {
            kivrooms->Terminate();
            kivrooms->WaitForExit();
        }
        if (room)
            room->Stop();
    }

    std::string Url(const std::string& page) const { return "http://" + options.pageHost + "/" + page; }

    // The program's mapped windows that are none of those given, once there is exactly one (a
    // menu just opened); empty after the bound.
    std::string NewWindow(const std::vector<std::string>& known, std::chrono::seconds bound = std::chrono::seconds(10))
    {
        std::string found;
        WaitWhileDraining(
            {kivrooms.get()},
            [&] {
                std::vector<std::string> fresh;
                for (const std::string& w : win::test::MappedWindowsOf(kivrooms->Pid()))
                    if (std::find(known.begin(), known.end(), w) == known.end())
                        fresh.push_back(w);
                found = fresh.size() == 1 ? fresh[0] : std::string();
                return !found.empty();
            },
            bound);
        return found;
    }

    // How many windows of the program are mapped, once it is that many; false after the bound.
    bool MappedCountBecomes(size_t count, std::chrono::seconds bound = std::chrono::seconds(10))
    {
        return WaitWhileDraining(
            {kivrooms.get()}, [&] { return win::test::MappedWindowsOf(kivrooms->Pid()).size() == count; }, bound);
    }

    // Clicks "Go" on the bar until its pop-up shows; the pop-up's window and where it stands.
    std::optional<win::test::NativeGeometry> OpenGo(std::string& popup)
    {
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!win::test::ClickAt(corner.x + kGoX, corner.y + kGoY))
                return std::nullopt;
            popup = NewWindow({window}, std::chrono::seconds(5));
            if (!popup.empty())
                return win::test::GeometryOf(popup);
            win::test::TypeKeys("", {"Escape", "Escape"});
        }
        return std::nullopt;
    }

    // Whether the member stands in the room container of its place, as the server has it: the
    // model's view names the member's own part of the second container after the bar.
    bool InRoom()
    {
        const std::string view = room->Server().Model()->view(options.nickname);
        const size_t bar = view.rfind(" | ");
        return bar != std::string::npos && view.find(options.nickname, bar) == std::string::npos &&
               view.find(options.nickname) < bar;
    }

    win::test::TempFolder folder{"go-menu-xvfb"};
    win::test::LocalHttpPeer pages{"127.0.0.2"};
    win::test::XvfbServer xvfb;
    std::string display;
    FirstScreenOptions options;
    std::unique_ptr<FirstScreenScenario> room;
    std::unique_ptr<::Program> kivrooms;
    std::string window;
    win::test::NativeGeometry corner;
};

TEST_F(GoMenuXvfbTest, FavoritePlacesPaintsClosesWithEscapeAndTakesTheMemberToTheFavourite)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom("The Garden\t" + Url("garden.htm") + "\r\n"));

    // Go, then the pointer onto its last item, "Favorite Places", where it rests.
    std::string go;
    const std::optional<win::test::NativeGeometry> goAt = OpenGo(go);
    ASSERT_TRUE(goAt) << "the Go menu did not open\n" << kivrooms->Lines();
    const int favouritePlacesY = goAt->y + goAt->height - kMenuFrame - kItemHeight / 2;
    ASSERT_EQ(win::test::RunProgram(win::test::PointerTo(goAt->x + 30, favouritePlacesY)), 0);
    const std::string sub = NewWindow({window, go});
    ASSERT_FALSE(sub.empty()) << "Favorite Places did not open\n" << kivrooms->Lines();
    const std::optional<win::test::NativeGeometry> subAt = win::test::GeometryOf(sub);
    ASSERT_TRUE(subAt) << "Favorite Places' window went as soon as it showed";

    // It is painted like Go (the margin of an item not selected) and stays the same window while
    // the pointer rests: three pictures of the screen in a row.
    const win::POINT goMargin{goAt->x + 8, goAt->y + kMenuFrame + kItemHeight + 8 + kItemHeight / 2};
    const win::POINT subMargin{subAt->x + 8, subAt->y + kMenuFrame + kItemHeight / 2};
    std::shared_ptr<win::gdi::Surface> shot;
    std::string wrong = "no picture";
    const auto painting = win::test::DeadlineAfter(std::chrono::seconds(20));
    for (int painted = 0; painted < 3 && std::chrono::steady_clock::now() < painting;) {
        kivrooms->Drain();
        shot = win::test::Screenshot(display, "go-menu");
        const std::vector<std::string> mapped = win::test::MappedWindowsOf(kivrooms->Pid());
        if (!shot) {
            wrong = "import took no picture";
        } else if (std::find(mapped.begin(), mapped.end(), sub) == mapped.end()) {
            wrong = "Favorite Places' window went while the pointer rested on its item";
            break;
        } else {
            const ScreenPixels screen = PixelsOf(shot);
            const uint32_t menu = screen.at(goMargin.x, goMargin.y), seen = screen.at(subMargin.x, subMargin.y);
            wrong = seen == menu ? std::string() : "Favorite Places is not painted like Go";
            painted = wrong.empty() ? painted + 1 : 0;
        }
    }
    ASSERT_EQ(wrong, "") << kivrooms->Lines();
    EXPECT_TRUE(win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/go-menu-favourite-places.png"));

    // Escape closes Favorite Places and leaves Go; two more close Go and leave the bar.
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    EXPECT_TRUE(MappedCountBecomes(2)) << "Favorite Places stayed after Escape";
    const std::vector<std::string> afterEscape = win::test::MappedWindowsOf(kivrooms->Pid());
    EXPECT_NE(std::find(afterEscape.begin(), afterEscape.end(), go), afterEscape.end()) << "Go went with it";
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "Escape"}));
    EXPECT_TRUE(MappedCountBecomes(1)) << "the menu stayed after Escape";
    shot = win::test::Screenshot(display, "go-menu-closed");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/go-menu-closed.png"));

    // Again, and the favourite, the sub-menu's last item, is clicked: the member goes there.
    std::string goAgain;
    const std::optional<win::test::NativeGeometry> againAt = OpenGo(goAgain);
    ASSERT_TRUE(againAt) << "the Go menu did not open again\n" << kivrooms->Lines();
    ASSERT_EQ(win::test::RunProgram(win::test::PointerTo(againAt->x + 30, favouritePlacesY)), 0);
    const std::string subAgain = NewWindow({window, goAgain});
    ASSERT_FALSE(subAgain.empty()) << "Favorite Places did not open again";
    const std::optional<win::test::NativeGeometry> favouritesAt = win::test::GeometryOf(subAgain);
    ASSERT_TRUE(favouritesAt);
    ASSERT_TRUE(win::test::ClickAt(favouritesAt->x + 40,
                                   favouritesAt->y + favouritesAt->height - kMenuFrame - kItemHeight / 2));
    EXPECT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] {
        return room->Server().Model()->placeOf(options.nickname) == Url("garden.htm");
    })) << "the member stayed in " << room->Server().Model()->placeOf(options.nickname) << "\n"
        << kivrooms->Lines();
}

TEST_F(GoMenuXvfbTest, AFavouriteNamedByAnActionLinkSendsNothingAndAWebFavouriteStillOpens)
{
    // A favourite made from a place a member named: an action link that would look a member up
    // (message 10). The menu lists by address: the garden first, the link last.
    ASSERT_NO_FATAL_FAILURE(StartInRoom("The Garden\t" + Url("garden.htm") +
                                        "\r\nTricks\tzxm://x/?actn=2&guestName=Teo&msg=hi\r\n"));
    const std::string start = options.StartPlace();
    const auto searches = [&] { return room->Server().FramesOf(options.nickname, "00 0a 00"); };

    // Go, Favorite Places, and a click on its item that many items above the last; empty once
    // the click has closed the menu.
    const auto choose = [&](int aboveLast) -> std::string {
        std::string go;
        const std::optional<win::test::NativeGeometry> goAt = OpenGo(go);
        if (!goAt)
            return "the Go menu did not open";
        const int favouritePlacesY = goAt->y + goAt->height - kMenuFrame - kItemHeight / 2;
        if (win::test::RunProgram(win::test::PointerTo(goAt->x + 30, favouritePlacesY)) != 0)
            return "the pointer did not move";
        const std::string sub = NewWindow({window, go});
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(sub);
        if (sub.empty() || !at)
            return "Favorite Places did not open";
        if (!win::test::ClickAt(at->x + 40, at->y + at->height - kMenuFrame - kItemHeight / 2 - aboveLast * kItemHeight))
            return "the click did not reach the display";
        return MappedCountBecomes(1) ? std::string() : "the menu stayed after the click";
    };

    ASSERT_EQ(choose(0), "") << kivrooms->Lines();
    // What the program would send goes out at once; a while later nothing has come.
    WaitWhileDraining({kivrooms.get()}, [] { return false; }, std::chrono::seconds(2));
    EXPECT_EQ(searches(), std::vector<std::string>{});
    EXPECT_EQ(room->Server().Model()->placeOf(options.nickname), start);
    const std::shared_ptr<win::gdi::Surface> shot = win::test::Screenshot(display, "go-menu-action-favourite");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/go-menu-action-favourite.png"));

    ASSERT_EQ(choose(1), "") << kivrooms->Lines();
    EXPECT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] {
        return room->Server().Model()->placeOf(options.nickname) == Url("garden.htm");
    })) << "the member stayed in " << room->Server().Model()->placeOf(options.nickname) << "\n"
        << kivrooms->Lines();
    EXPECT_EQ(searches(), std::vector<std::string>{});
}

TEST_F(GoMenuXvfbTest, EnterRoomAfterLeaveRoomTakesTheMemberBackIntoTheRoom)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom(""));
    ASSERT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] { return InRoom(); }));

    // Go's first item, as often as it takes the member where it should (it is greyed while the
    // member's last move is not answered); an error text, empty once the member stands there.
    const auto firstItem = [&](bool inRoom, const char* what) -> std::string {
        const auto deadline = win::test::DeadlineAfter(kDisplayBound);
        while (std::chrono::steady_clock::now() < deadline) {
            std::string go;
            const std::optional<win::test::NativeGeometry> at = OpenGo(go);
            if (!at)
                return std::string("the Go menu did not open for ") + what;
            if (!win::test::ClickAt(at->x + 30, at->y + kMenuFrame + kItemHeight / 2))
                return std::string("the click on ") + what + " did not reach the display";
            if (WaitWhileDraining(
                    {kivrooms.get()}, [&] { return InRoom() == inRoom; }, std::chrono::seconds(5)))
                return {};
            // The item did nothing: the menu is still open.
            win::test::TypeKeys("", {"Escape", "Escape", "Escape"});
            MappedCountBecomes(1);
        }
        return std::string(what) + " did not take the member " + (inRoom ? "into" : "out of") +
               " the room; the server has " + room->Server().Model()->view(options.nickname);
    };
    ASSERT_EQ(firstItem(false, "Leave Room"), "") << kivrooms->Lines();
    EXPECT_EQ(firstItem(true, "Enter Room"), "") << kivrooms->Lines();
}

} // namespace
} // namespace gomenuxvfb
