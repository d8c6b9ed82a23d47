#pragma once
// kesto as a child program on a private X server with its SDL2 windows, beside the buddy-list
// test server: xdotool drives its native windows as a member's mouse and keyboard do, and what
// the windows show is read from screenshots, what they do not from kesto's trace.

#include "platform/base/Kernel.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/PollUntil.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/XvfbServer.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestotest {

// Generous: two cores shared with other tests, the sanitizer build.
constexpr std::chrono::seconds kDisplayBound{60};

inline bool WaitUntil(const std::function<bool()>& done)
{
    return win::test::PollUntil(done, kDisplayBound);
}

class KestoDisplayTest : public win::test::ProgramsFixture
{
protected:
    explicit KestoDisplayTest(const char* folderPrefix) : ProgramsFixture(folderPrefix) {}

    // Every case needs the display's tools, a display and the buddy-list server.
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
            GTEST_SKIP() << missing;
        std::string why;
        display = xvfb.start(800, 600, why);
        ASSERT_FALSE(display.empty()) << why;
        ASSERT_TRUE(zxtest::StartBuddyListServer(server, places));
    }

    win::test::XvfbServer xvfb;
    std::string display;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;

    // kesto with its windows on the display, tracing into the file; its handle, kept for the end.
    win::HANDLE StartOnDisplay(const std::vector<std::string>& argv, const win::test::TempHome& home,
                               const std::string& display, const std::string& trace, win::DWORD* pid)
    {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::unsetenv("ZX_HEADLESS");
        ::setenv("ZX_TRACE", trace.c_str(), 1);
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanBefore = asan ? asan : "";
        ::setenv("ASAN_OPTIONS", win::test::DisplayProgramAsanOptions().c_str(), 1);
        win::HANDLE kesto = keepProgram(win::SpawnProcess(argv, home.path(), pid));
        ::unsetenv("ZX_TRACE");
        if (asan)
            ::setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
        return kesto;
    }

    // Ends kesto as a session end does; it leaves with code 0.
    static void End(pid_t pid, win::HANDLE kesto, const std::string& trace)
    {
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        EXPECT_EQ(win::WaitForSingleObject(kesto, win::test::ScaledMs(20000)), win::WAIT_OBJECT_0);
        win::DWORD code = 99;
        win::GetExitCodeProcess(kesto, &code);
        EXPECT_EQ(code, 0u) << win::test::ReadWholeFile(trace);
    }
};

} // namespace kestotest
