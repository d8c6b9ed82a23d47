// The browser sample on a private X server through the SDL2 presenter: it shows a page of the
// loopback HTTP peer, a click through the X server on the page's link follows it, and the
// display's screenshot shows the second page.

#include "platform/base/Kernel.h"
#include "platform/browser/Browser.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

// Generous: the program starts its own Chromium on a machine shared with other tests.
constexpr std::chrono::seconds kBound{60};

// Polls until the condition holds: the program and the display change on their own time.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = win::test::DeadlineAfter(kBound);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool LogHas(const std::string& log, const std::string& line)
{
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);)
        if (l == line)
            return true;
    return false;
}

TEST(BrowserSampleXvfbTest, ShowsAPageAndAClickOnTheDisplayFollowsItsLink)
{
    if (!win::browser::ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    win::test::LocalHttpPeer peer;
    ASSERT_NE(peer.Port(), 0);
    peer.Set("/first.htm", {200,
                            "<title>First</title><body style='margin:0;background:#ffffff'>"
                            "<a href='/second.htm' style='position:absolute;left:0;top:0;width:200px;"
                            "height:100px;display:block;background:#0000ff'>next</a></body>",
                            true, false, "text/html", "no-store"});
    peer.Set("/second.htm", {200, "<title>Second</title><body style='background:#00ff00'></body>", true, false,
                             "text/html", "no-store"});
    win::test::TempFolder home("browser-sample");
    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why);
    ASSERT_FALSE(display.empty()) << why;

    // The program's private folders in the test's home; SDL keeps a few blocks of its session-bus
    // library for the life of the process, which the program's own leak check does not count.
    setenv("ZX_HOME", home.path().c_str(), 1);
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS", win::test::DisplayProgramAsanOptions().c_str(), 1);
    const std::string log = home.path("events.log");
    win::DWORD pid = 0;
    win::HANDLE process = win::SpawnProcess(
        {BROWSER_SAMPLE_PROGRAM, "--display", "--size=640x480", "--log=" + log, "--url=" + peer.Url("/first.htm")},
        {}, &pid);
    unsetenv("ZX_HOME");
    if (asan)
        setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    ASSERT_NE(process, nullptr);
    struct EndProgram
    {
        win::HANDLE process;
        win::DWORD pid;
        ~EndProgram()
        {
            kill(pid_t(pid), SIGTERM);
            if (win::WaitForSingleObject(process, win::test::ScaledMs(30000)) != win::WAIT_OBJECT_0)
                win::TerminateProcess(process, 1);
            win::CloseHandle(process);
        }
    } end{process, pid};

    ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "title First"); })) << "the first page did not load";
    int controlX = 0, controlY = 0;
    {
        std::ifstream in(log);
        std::string word;
        in >> word >> controlX >> controlY;
        ASSERT_EQ(word, "layout");
    }
    const std::string window = win::test::WaitForMappedWindow(pid_t(pid), 640, 480, kBound);
    ASSERT_FALSE(window.empty());
    const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(window);
    ASSERT_TRUE(at);
    const int linkX = at->x + controlX + 50, linkY = at->y + controlY + 50;
    std::shared_ptr<win::gdi::Surface> shot;
    auto shows = [&](uint32_t rgb) {
        return WaitUntil([&] {
            shot = win::test::Screenshot(display, "browser-sample");
            return shot && (shot->pixel(linkX, linkY) & 0xFFFFFF) == rgb;
        });
    };
    ASSERT_TRUE(shows(0x0000FF)) << "the page's link is not on the display";

    ASSERT_TRUE(win::test::ClickAt(linkX, linkY));
    ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "title Second"); })) << "the click followed no link";
    EXPECT_TRUE(LogHas(log, "before " + peer.Url("/second.htm")));
    EXPECT_TRUE(shows(0x00FF00)) << "the second page is not on the display";
    EXPECT_EQ(peer.RequestCount("/second.htm"), 1u);
}

} // namespace
