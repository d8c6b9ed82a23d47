// The first screen with the real kivrooms program on a private X server: the same settings, screen
// size, server, place and members as the headless run in this process, whose rectangles tell the
// test where to click and what the screen must show. The start place's page, served by a small
// HTTP peer, shows in Chromium under the avatars. The program shows itself through SDL2; the
// test clicks into the chat input and types "Hello room" and Return through the X server, the
// server reads the same room line, a member answers, and a screenshot of the display shows both
// balloons and the transcript. SIGTERM ends the program as the end of the desktop session does.

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace firstscreen;

// Generous: two cores shared with other tests, the sanitizer build.
constexpr std::chrono::seconds kBound{60};

// Screenshots of the display, taken until the check finds nothing wrong with one or the bound
// passes; what the check found wrong with the last one (empty when it passed). The program draws
// on its own time, so a check of one screenshot would race it. The last one stays in shot.
std::string WaitForScreen(const std::string& display, ::Program& program,
                          const std::function<std::string(const ScreenPixels&)>& check,
                          std::shared_ptr<win::gdi::Surface>& shot)
{
    const auto deadline = win::test::DeadlineAfter(kBound);
    for (std::string wrong;;) {
        program.Drain();
        shot = win::test::Screenshot(display, "first-screen");
        wrong = shot ? check(PixelsOf(shot)) : "import took no screenshot";
        if (wrong.empty() || std::chrono::steady_clock::now() > deadline)
            return wrong;
    }
}

// Polls until the condition holds (the server's thread fills what it reads); false after the
// bound.
bool WaitUntil(::Program& program, const std::function<bool()>& done)
{
    const auto deadline = win::test::DeadlineAfter(kBound);
    while (!done()) {
        program.Drain();
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The start place's page: one colour, under the avatars.
constexpr uint32_t kPageColour = 0xc0e0ff;
const char* const kLobbyPage =
    "<html><head><title>Lobby Page</title></head><body style=\"background:#c0e0ff\"></body></html>";

std::string AvatarsDrawn(const ScreenPixels& screen, const FirstScreenRects& rects)
{
    // The room's background: the view's top-left pixel, which no avatar covers; the place's page.
    const uint32_t background = screen.at(rects.view.left + 1, rects.view.top + 1);
    std::string wrong;
    if (background != kPageColour)
        wrong += "the page does not show under the avatars; ";
    const win::RECT avatars[] = {rects.ownAvatar, rects.memberAvatars[0], rects.memberAvatars[1]};
    for (const win::RECT& avatar : avatars)
        if (std::string w = CheckAvatarDrawn(screen, avatar, background); !w.empty())
            wrong += "avatar at " + RectText(avatar) + ": " + w + "; ";
    return wrong;
}

std::string LinesShown(const ScreenPixels& screen, const FirstScreenRects& rects)
{
    std::string wrong;
    if (std::string w = CheckBalloon(screen, rects.ownBalloon, rects.ownBalloonSide); !w.empty())
        wrong += "own balloon at " + RectText(rects.ownBalloon) + ": " + w + "; ";
    if (std::string w = CheckBalloon(screen, rects.memberBalloon, rects.memberBalloonSide); !w.empty())
        wrong += "member's balloon at " + RectText(rects.memberBalloon) + ": " + w + "; ";
    if (std::string w = CheckActiveTab(screen, rects.roomTab); !w.empty())
        wrong += "the \"Chat Room\" tab at " + RectText(rects.roomTab) + ": " + w + "; ";
    // Each row that held text in the headless run holds some here.
    for (const TranscriptBand& row : rects.transcriptRows)
        if (NonWhiteRows(screen, row.band) == 0)
            wrong += "the transcript row at " + RectText(row.band) + " (\"" + row.text + "\") is blank; ";
    return wrong;
}

TEST(FirstScreenXvfbTest, TheProgramOnTheDisplayShowsTheLinesWhereTheHeadlessRunDid)
{
    if (!win::test::ChromiumPresent())
        GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    win::test::TempFolder folder("firstscreen-xvfb");
    // The places' pages, on the test server's loopback address.
    win::test::LocalHttpPeer pages("127.0.0.2");
    ASSERT_NE(pages.Port(), 0);
    pages.Set("/lobby.htm", {200, kLobbyPage, true, false, "text/html"});

    // The headless run first, for the rectangles.
    FirstScreenOptions headless;
    headless.folder = folder.path("headless");
    headless.pageHost = "127.0.0.2:" + std::to_string(pages.Port());
    // Away from the screen's corner, where a window that asked for no place would stand, so the
    // display's window shows that the settings placed it.
    headless.window = WindowPlace{24, 16, 760, 568};
    FirstScreenRects rects;
    ASSERT_EQ(FindFirstScreenRects(headless, rects), "");
    ASSERT_GE(rects.ownBalloonSide, 0);
    ASSERT_GE(rects.memberBalloonSide, 0);
    ASSERT_FALSE(rects.transcriptRows.empty());

    // The display has the headless run's screen size.
    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why);
    ASSERT_FALSE(display.empty()) << why;
    ASSERT_EQ(headless.screenWidth, 800);
    ASSERT_EQ(headless.screenHeight, 600);

    // The server, the home and the members as before; kivrooms as scripts/run starts it.
    FirstScreenOptions options = headless;
    options.folder = folder.path("display");
    FirstScreenScenario room(options);
    ASSERT_EQ(room.StartServerAndHome(), "");
    ::Program kivrooms({"Place=" + options.StartPlace()},
                       ProgramEnvironment(room.Home(), room.Runtime(), display));
    ASSERT_TRUE(kivrooms.Started());
    ASSERT_EQ(room.StartMembers(), "");

    // Its window shows where its settings put it, as in the headless run.
    const win::RECT& frame = rects.window;
    const std::string window = win::test::WaitForMappedWindow(kivrooms.Pid(), frame.right - frame.left,
                                                              frame.bottom - frame.top, kBound);
    ASSERT_FALSE(window.empty()) << "no native window of " << RectText(frame) << "'s size\n"
                                 << kivrooms.Lines();
    const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(window);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, options.window.x);
    EXPECT_EQ(at->y, options.window.y);
    EXPECT_EQ(at->x, frame.left);
    EXPECT_EQ(at->y, frame.top);

    std::shared_ptr<win::gdi::Surface> shot;
    ASSERT_EQ(WaitForScreen(
                  display, kivrooms, [&](const ScreenPixels& s) { return AvatarsDrawn(s, rects); }, shot),
              "")
        << kivrooms.Lines();

    // A click into the chat input, then "Hello room" and Return into the native window.
    ASSERT_TRUE(win::test::FocusWindow(window));
    ASSERT_TRUE(win::test::ClickAt(rects.chatInput.x, rects.chatInput.y));
    ASSERT_TRUE(win::test::TypeKeys("Hello room", {"Return"}));

    // The server reads the room line of kind 5, as in the headless run: type 15 (a place
    // operation) with its flag byte, the place's handle, the own member's id, opcode 17, the
    // place (the first the server defines: 1000) as the target, kind 5, the text, and an empty
    // data block.
    const uint32_t ownId = room.Server().Model()->memberId(options.nickname);
    ASSERT_NE(ownId, 0u);
    const std::string sayHead =
        "00 0f 00 00 01 " + zxserver::hexText(zxserver::WireWriter().u32(ownId).take()) + " 00 11";
    const std::string say = sayHead + " 00 00 03 e8 00 05 00 0a 48 65 6c 6c 6f 20 72 6f 6f 6d 00 00 00 00";
    ASSERT_TRUE(
        WaitUntil(kivrooms, [&] { return !room.Server().FramesOf(options.nickname, sayHead).empty(); }))
        << "no room line reached the server\n"
        << kivrooms.Lines();
    EXPECT_EQ(room.Server().FramesOf(options.nickname, sayHead), std::vector<std::string>{say});

    // A member answers; both balloons, the transcript's rows and the active "Chat Room" tab show
    // where they did headless.
    ASSERT_EQ(room.MemberSays(0, "Hello from Mira"), "");
    EXPECT_EQ(WaitForScreen(
                  display, kivrooms, [&](const ScreenPixels& s) { return LinesShown(s, rects); }, shot),
              "")
        << kivrooms.Lines();
    ASSERT_TRUE(shot);
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/first-screen-xvfb.png";
    EXPECT_TRUE(win::gdi::SavePng(*shot, png)) << png;

    // SIGTERM: the program ends through the end of the session, saving its settings on the way
    // (the file is emptied first, so the window's keys found afterwards were written by the end).
    const std::string ini = room.Home() + "/kivrooms.ini";
    std::ofstream(ini, std::ios::trunc).close();
    ASSERT_TRUE(kivrooms.Terminate());
    EXPECT_EQ(kivrooms.WaitForExit(), 0) << kivrooms.Lines();
    const std::string saved = win::test::ReadWholeFile(ini);
    const std::string keys[] = {"MainXPos=" + std::to_string(options.window.x),
                                "MainYPos=" + std::to_string(options.window.y),
                                "WinWidth=" + std::to_string(options.window.width),
                                "WinHeight=" + std::to_string(options.window.height), "LayoutMode=0"};
    for (const std::string& key : keys)
        EXPECT_NE(saved.find(key + "\n"), std::string::npos) << key << " missing from:\n" << saved;
    EXPECT_EQ(room.Stop(), "");
}

} // namespace
