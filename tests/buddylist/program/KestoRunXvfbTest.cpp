// The run's cast with real windows: the test server in this process, the places' pages served by
// zxpages, Mira and Teo standing in the start place's room, Ann signed on in her buddy role, and
// kivrooms and kesto as child programs on one private X server, over one home and rendezvous
// folder seeded by the run's own scripts, as scripts/run starts them with a display. xdotool
// drives the native windows as a user's mouse and keyboard do; where things stand on the screen
// is read from screenshots, what the windows do not show from the server's records, the
// programs' traces and Ann's report.

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "server/wire/HexText.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/Deadline.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/testing/server/app/ServerProcess.h"
#include "tests/buddylist/program/RunHomeSeed.h"
#include "tests/buddylist/program/TracedPlace.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kesto_run_xvfb {

using firstscreen::WaitWhileDraining;

// Not 127.0.0.1, which the programs take for the edition's default server.
constexpr const char* kAddress = "127.0.0.5";
// The background of the run's place pages (zxpages), under the avatars.
constexpr uint32_t kPageColour = 0xf4efe4;
// kesto's colour of an online buddy's name, and the selection bar of the current row (the
// system's highlight, as the frame's active caption is).
constexpr uint32_t kOnlineColour = 0x2d11ff;
constexpr uint32_t kSelectionColour = 0x000080;
// Below the frame's caption and menu bar.
constexpr int kBelowMenuBar = 40;
// An avatar on an 800-pixel-wide or larger screen: 36 x 48, framed in black.
constexpr int kAvatarWidth = 36;
constexpr int kAvatarHeight = 48;

// Pixels as 0x00RRGGBB, and whether the point is on the picture.
uint32_t PixelAt(const win::gdi::Surface& shot, int x, int y)
{
    return shot.pixel(x, y) & 0xffffff;
}

// The smallest rectangle holding every pixel of the colour; nothing when none has it.
std::optional<win::RECT> BoundsOfColour(const win::gdi::Surface& shot, uint32_t colour)
{
    std::optional<win::RECT> bounds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (PixelAt(shot, x, y) == colour) {
                if (!bounds)
                    bounds = win::RECT{x, y, x + 1, y + 1};
                bounds->left = std::min<int>(bounds->left, x);
                bounds->top = std::min<int>(bounds->top, y);
                bounds->right = std::max<int>(bounds->right, x + 1);
                bounds->bottom = std::max<int>(bounds->bottom, y + 1);
            }
    return bounds;
}

// The avatars standing on the page: boxes of an avatar's size whose black frame has the page's
// colour outside its top-left corner.
std::vector<win::RECT> AvatarBoxes(const win::gdi::Surface& shot)
{
    const auto black = [&](int x, int y) { return shot.contains(x, y) && PixelAt(shot, x, y) == 0; };
    std::vector<win::RECT> boxes;
    for (int y = 1; y + kAvatarHeight <= shot.height(); ++y)
        for (int x = 1; x + kAvatarWidth <= shot.width(); ++x) {
            if (!black(x, y) || PixelAt(shot, x - 1, y) != kPageColour ||
                PixelAt(shot, x, y - 1) != kPageColour)
                continue;
            bool framed = true;
            for (int i = 0; i < kAvatarWidth && framed; ++i)
                framed = black(x + i, y) && black(x + i, y + kAvatarHeight - 1);
            for (int i = 0; i < kAvatarHeight && framed; ++i)
                framed = black(x, y + i) && black(x + kAvatarWidth - 1, y + i);
            if (framed)
                boxes.push_back({x, y, x + kAvatarWidth, y + kAvatarHeight});
        }
    return boxes;
}

// Where a member standing at the locator shows: the avatar nearest to the locator's share of the
// page, which the room's view covers; nothing when no avatar stands within an avatar's size of it.
std::optional<win::POINT> AvatarAt(const win::gdi::Surface& shot, int locatorX, int locatorY)
{
    const std::optional<win::RECT> page = BoundsOfColour(shot, kPageColour);
    if (!page)
        return std::nullopt;
    const int x = page->left + locatorX * (page->right - page->left) / 10000;
    const int y = page->top + locatorY * (page->bottom - page->top) / 10000;
    std::optional<win::POINT> nearest;
    int best = kAvatarHeight;
    for (const win::RECT& box : AvatarBoxes(shot)) {
        const int distance = std::max(std::abs(int(box.left) - x), std::abs(int(box.top) - y));
        if (distance < best) {
            best = distance;
            nearest = win::POINT{box.left + kAvatarWidth / 2, box.top + kAvatarHeight / 2};
        }
    }
    return nearest;
}

// The bands of rows drawn in the colour, top down (the names of a list), each by its middle.
std::vector<win::POINT> BandsOfColour(const win::gdi::Surface& shot, uint32_t colour)
{
    std::vector<win::POINT> bands;
    int top = -1, left = shot.width(), right = -1;
    for (int y = 0; y <= shot.height(); ++y) {
        bool any = false;
        for (int x = 0; y < shot.height() && x < shot.width(); ++x)
            if (PixelAt(shot, x, y) == colour) {
                any = true;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        if (any && top < 0)
            top = y;
        if (!any && top >= 0) {
            bands.push_back({(left + right) / 2, (top + y) / 2});
            top = -1, left = shot.width(), right = -1;
        }
    }
    return bands;
}

class KestoRunXvfbTest : public win::test::ProgramsFixture
{
protected:
    KestoRunXvfbTest() : ProgramsFixture("kestorunxvfb") {}

    // A screenshot of the window ("root": the whole display) kept beside the test program for a
    // look, and its pixels; null when none was taken.
    std::shared_ptr<win::gdi::Surface> Shot(const std::string& window, const std::string& name)
    {
        const std::string png = std::string(ZX_TEST_OUTPUT) + "/" + name;
        if (win::test::RunProgram({"import", "-display", display, "-window", window, png}) != 0)
            return nullptr;
        return win::gdi::LoadPng(png);
    }
    // Puts the window on top of the others and gives it the keyboard, as a click on it would
    // with a window manager (the display runs none).
    static bool Raise(const std::string& window)
    {
        return win::test::RunProgram({"xdotool", "windowraise", window}) == 0 &&
               win::test::FocusWindow(window);
    }
    // The mapped window of kesto whose title begins with the text; empty when none.
    std::string KestoWindowTitled(const std::string& start) const
    {
        return win::test::MappedWindowTitledFrom(pid_t(kestoPid), start);
    }
    std::string KestoTrace() const { return win::test::ReadWholeFile(home.path() + "/kesto.trace"); }
    bool KestoTraced(const std::string& text) const { return KestoTrace().find(text) != std::string::npos; }

    win::test::TempHome home{"kestorunxvfbhome"};
    win::test::XvfbServer xvfb;
    std::string display;
    win::DWORD kestoPid = 0;
};

// kivrooms enters the room and kesto signs on by itself with Ann and Mira online; Launch Buddy
// List in the room brings kesto over it; in kesto Send message on Ann's row, a line and Enter bring her answer into a conversation window; in
// kivrooms, "Add Person to Buddy List" from Teo's avatar menu opens kesto's Add Person/Group
// prefilled with Teo, whom its OK adds and kesto shows online. Screenshots of both frames, the
// conversation and the Add sheet are kept for a look.
TEST_F(KestoRunXvfbTest, TheRunsCastOnTheDisplayWritesToAnnAndAddsTeoFromTheRoom)
{
    if (!win::test::ChromiumPresent())
        GTEST_SKIP() << "the chat client shows its pages in Chromium, which is not installed";
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    std::string why;
    display = xvfb.start(1280, 800, why);
    ASSERT_FALSE(display.empty()) << why;
    // For xdotool and import.
    ::setenv("DISPLAY", display.c_str(), 1);

    // The server, the places' pages and the home, as scripts/run makes them.
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    ASSERT_TRUE(zxtest::StartBuddyListServer(server, places, kAddress));
    const std::string port = std::to_string(server->port());
    ServerProcess pages;
    ASSERT_TRUE(pages.start(ZX_PAGES, {"--address", kAddress}, home.path() + "/pages.err"));
    const std::string listening = pages.firstLine();
    const std::string pagesAt = std::string("zxpages: listening on ") + kAddress + ":";
    ASSERT_EQ(listening.rfind(pagesAt, 0), 0u) << listening << pages.errorOutput();
    const std::string place =
        std::string("http://") + kAddress + ":" + listening.substr(pagesAt.size()) + "/lobby.htm";
    ASSERT_EQ(kestotest::SeedRunHome(home.path(), kAddress, port), 0);

    // Mira and Teo left and right of the room's middle; Ann in her buddy role, reporting what she
    // hears into her file.
    for (const auto& [name, locator] : {std::pair{"Mira", "3000,5000"}, std::pair{"Teo", "7000,5000"}})
        ASSERT_TRUE(
            keepProgram(win::SpawnProcess({ZX_MEMBER, "--address", kAddress, "--port", port, "--nickname",
                                           name, "--place", place, "--locator", locator},
                                          home.path())));
    const std::string annPassword = home.write("member-Ann.pw", "ann-run-pw\n");
    ::chmod(annPassword.c_str(), 0600);
    const std::string annReport = home.path() + "/member-Ann.out";
    ASSERT_TRUE(keepProgram(win::SpawnProcess({"bash", "-c", "exec \"$0\" \"$@\" >'" + annReport + "' 2>&1",
                                               ZX_MEMBER, "--buddy", "--address", kAddress, "--port", port,
                                               "--nickname", "Ann", "--password-file", annPassword},
                                              home.path())));

    // kesto and kivrooms with their windows, in the home and rendezvous folder they share.
    win::HANDLE kesto = keepProgram(win::SpawnProcess(
        {"env", "-u", "ZX_HEADLESS", "ZX_HOME=" + home.path(), "ZX_TRACE=" + home.path() + "/kesto.trace",
         "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=" + win::test::DisplayProgramAsanOptions(), ZX_KESTO},
        home.path(), &kestoPid));
    ASSERT_TRUE(kesto);
    std::string stalled;
    const std::unique_ptr<::Program> chat = firstscreen::StartProgramInRoom(
        {"Place=" + place}, ProgramEnvironment(home.path(), runtime(), display),
        [&] { return places->model()->placeOf("Runner") == place; }, stalled);
    ASSERT_TRUE(chat) << stalled;
    ::Program& kivrooms = *chat;
    const auto until = [&](const std::function<bool()>& done) {
        return WaitWhileDraining({&kivrooms}, done);
    };

    // 1. Both show; kesto's list has Ann and Mira online.
    std::string room;
    ASSERT_TRUE(until([&] {
        return !(room =
                     win::test::MappedWindowTitled(kivrooms.Pid(), "Pomerly Chat - [127.0.0.5: The Lobby]"))
                    .empty();
    })) << kivrooms.Lines();
    std::string frame;
    // Titled as the sign-on or the connection's next state last wrote it.
    ASSERT_TRUE(until([&] {
        return !(frame = KestoWindowTitled("Raruviz Buddy List - Runner@buddy")).empty() ||
               !(frame = KestoWindowTitled("Runner@buddy - Raruviz Buddy List")).empty();
    })) << KestoTrace();
    ASSERT_TRUE(until([&] {
        return KestoTraced("kesto: status Ann is online") && KestoTraced("kesto: status Mira is online");
    })) << KestoTrace();

    // 1b. The room over kesto, "Launch Buddy List" in the room's people area starts kesto again:
    // that start brings the running kesto over the room. The button stands 187 pixels left of the
    // room's right edge and 76 above its bottom.
    ASSERT_TRUE(Raise(room));
    ASSERT_TRUE(until([&] { return win::test::StacksAbove(room, frame); }));
    const std::optional<win::test::NativeGeometry> roomAt = win::test::GeometryOf(room);
    ASSERT_TRUE(roomAt);
    ASSERT_TRUE(win::test::ClickAt(roomAt->x + roomAt->width - 187, roomAt->y + roomAt->height - 76));
    const bool raised = until([&] { return win::test::StacksAbove(frame, room); });
    Shot("root", "kesto-run-xvfb-launch.png");
    EXPECT_TRUE(raised) << "Launch Buddy List leaves kesto under the room\n" << KestoTrace();

    // 2. A double click on Ann's row (the first name in the online colour) opens Send Message.
    // The list is painted a moment after the trace says who is online.
    std::vector<win::POINT> online;
    const bool painted = until([&] {
        if (!Raise(frame))
            return false;
        const std::shared_ptr<win::gdi::Surface> frameShot = Shot(frame, "kesto-run-xvfb-frame.png");
        return frameShot && (online = BandsOfColour(*frameShot, kOnlineColour)).size() == 2;
    });
    ASSERT_TRUE(painted) << online.size() << " rows in the online colour, not Ann's and Mira's";
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);
    std::string send;
    for (int attempt = 0; attempt < 3 && send.empty(); ++attempt) {
        ASSERT_TRUE(Raise(frame));
        ASSERT_TRUE(win::test::DoubleClickAt(frameAt->x + online.front().x, frameAt->y + online.front().y));
        WaitWhileDraining(
            {&kivrooms}, [&] { return !(send = KestoWindowTitled("Send Message")).empty(); },
            std::chrono::seconds(10));
    }
    ASSERT_FALSE(send.empty()) << KestoTrace();
    Shot("root", "kesto-run-xvfb-send.png");
    ASSERT_TRUE(win::test::FocusWindow(send));
    ASSERT_TRUE(win::test::TypeKeys("hello Ann", {"Return"}));
    // Ann hears the line and answers; her answer opens the conversation.
    ASSERT_TRUE(until([&] {
        const std::string report = win::test::ReadWholeFile(annReport);
        return report.find("message from runner@buddy " + zxserver::hexText("hello Ann")) !=
                   std::string::npos &&
               report.find("answered runner@buddy") != std::string::npos;
    })) << win::test::ReadWholeFile(annReport);
    std::string conversation;
    ASSERT_TRUE(until([&] { return !(conversation = KestoWindowTitled("Ann [started: ")).empty(); }))
        << KestoTrace();
    EXPECT_TRUE(KestoWindowTitled("Send Message").empty()) << "Send Message closed";
    // Her answer, once the conversation's transcript has drawn it, shows there in the picture
    // (the incoming lines' black on white).
    std::optional<kestotest::TracedPlace> transcript;
    ASSERT_TRUE(until([&] {
        return (transcript = kestotest::LastTracedPlace(KestoTrace(), "transcript: drew rows at ")).has_value();
    })) << KestoTrace();
    ASSERT_TRUE(Raise(conversation));
    EXPECT_TRUE(until([&] {
        const std::shared_ptr<win::gdi::Surface> screen = Shot("root", "kesto-run-xvfb-conversation.png");
        return screen && kestotest::ShowsColourIn(*screen, *transcript, {0x000000});
    })) << "the answer does not show in the conversation";

    // 3. Teo's avatar menu in the room: "Add Person to Buddy List" by its letter.
    ASSERT_TRUE(Raise(room));
    std::optional<win::POINT> teo;
    ASSERT_TRUE(until([&] {
        const std::shared_ptr<win::gdi::Surface> screen = Shot("root", "kesto-run-xvfb-room.png");
        return screen && (teo = AvatarAt(*screen, 7000, 5000));
    })) << "no avatar where Teo stands";
    std::string add;
    for (int attempt = 0; attempt < 3 && add.empty(); ++attempt) {
        ASSERT_TRUE(Raise(room));
        const size_t menus = win::test::MappedWindowsOf(kivrooms.Pid()).size();
        // Again where the pointer stands after the first attempt: no move to wait for then.
        ASSERT_TRUE(win::test::PointerInputAt(teo->x, teo->y, {"click", "3"}));
        WaitWhileDraining(
            {&kivrooms}, [&] { return win::test::MappedWindowsOf(kivrooms.Pid()).size() > menus; },
            std::chrono::seconds(5));
        ASSERT_TRUE(win::test::TypeKeys("", {"a"}));
        WaitWhileDraining(
            {&kivrooms}, [&] { return !(add = KestoWindowTitled("Add Person/Group")).empty(); },
            std::chrono::seconds(10));
    }
    ASSERT_FALSE(add.empty()) << KestoTrace() << kivrooms.Lines();
    EXPECT_TRUE(KestoTraced("kesto: add Teo")) << KestoTrace();
    ASSERT_TRUE(Raise(add));
    Shot("root", "kesto-run-xvfb-add.png");

    // OK adds him as the sheet was filled; kesto shows him online.
    for (int attempt = 0; attempt < 3 && !KestoWindowTitled("Add Person/Group").empty(); ++attempt) {
        ASSERT_TRUE(Raise(add));
        ASSERT_TRUE(win::test::TypeKeys("", {"Return"}));
        WaitWhileDraining(
            {&kivrooms}, [&] { return KestoWindowTitled("Add Person/Group").empty(); },
            std::chrono::seconds(5));
    }
    // The sheet's Name stays empty, which the list's name rules fill with the member name as it
    // was handed over ("Teo"); the list compares it as "teo".
    ASSERT_TRUE(until([&] { return KestoTraced("kesto: status Teo is online"); })) << KestoTrace();
    // His row in the online colour beside Ann's and Mira's (one of them may be current).
    EXPECT_TRUE(until([&] {
        if (!Raise(frame))
            return false;
        const std::shared_ptr<win::gdi::Surface> now = Shot(frame, "kesto-run-xvfb-teo.png");
        if (!now)
            return false;
        size_t selected = 0;
        for (const win::POINT& band : BandsOfColour(*now, kSelectionColour))
            selected += band.y > kBelowMenuBar;
        return BandsOfColour(*now, kOnlineColour).size() + selected == 3;
    }));

    // Both end as the run ends them, kesto saving its list with Teo.
    ASSERT_TRUE(kivrooms.Terminate());
    EXPECT_EQ(kivrooms.WaitForExit(), 0) << kivrooms.Lines();
    ASSERT_EQ(::kill(pid_t(kestoPid), SIGTERM), 0);
    ASSERT_EQ(win::WaitForSingleObject(kesto, win::test::ScaledMs(20000)), win::WAIT_OBJECT_0);
    win::DWORD code = 99;
    win::GetExitCodeProcess(kesto, &code);
    EXPECT_EQ(code, 0u) << KestoTrace();
    const std::string list = win::test::ReadWholeFile(home.path() + "/kesto/runner.dat");
    for (const char* entry : {"B Ann ann@buddy", "B Mira mira", "B Teo teo"})
        EXPECT_NE(list.find(entry), std::string::npos) << entry << " missing from:\n" << list;
}

} // namespace kesto_run_xvfb
