// The framework sample (testing/sample) run as a program: it opens its frame, its settings
// dialog and its preferences sheet headless (and on an X server through SDL2), saves a picture of
// each and ends.

#include "platform/base/Kernel.h"
#include "platform/gdi/Png.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/Deadline.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <stdlib.h>

#include <unistd.h>

#include <filesystem>

namespace win::fwtest {
namespace {

std::string BesideThisProgram(const std::string& name)
{
    char self[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return std::filesystem::path(std::string(self, size_t(n > 0 ? n : 0))).parent_path() / name;
}

TEST(SampleProgramTest, ShowsItsFrameWithStatusBarAndSplitterPanes)
{
    std::string program = BesideThisProgram("framework_sample");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempHome home;
    std::string png = home.path() + "/sample.png";
    HANDLE process = SpawnProcess({program, "--snapshot=" + png, "--size=640x480"});
    ASSERT_NE(process, nullptr);
    ASSERT_EQ(WaitForSingleObject(process, win::test::ScaledMs(60000)), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    ASSERT_EQ(code, 0u);

    auto picture = gdi::LoadPng(png);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 480);
    // The three panes show their colours (left top, left bottom, right), somewhere in their
    // middles; the frame's own parts (caption, menu, borders) are the window manager's.
    auto colourAt = [&](int x, int y) { return picture->pixel(x, y) & 0xFFFFFF; };
    auto seen = [&](uint32_t rgb) {
        for (int y = 0; y < 480; y += 4)
            for (int x = 0; x < 640; x += 4)
                if (colourAt(x, y) == rgb)
                    return true;
        return false;
    };
    EXPECT_TRUE(seen(0xFFFFE0)); // page pane
    EXPECT_TRUE(seen(0xE0FFE0)); // chat pane
    EXPECT_TRUE(seen(0xE0E8FF)); // people pane
}

// Runs the sample with the dialog and the sheet opened through their menu commands; each saves
// its picture and is closed with OK, then the frame does the same.
void RunWithDialogAndSheet(const std::vector<std::string>& extra)
{
    std::string program = BesideThisProgram("framework_sample");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempHome home;
    const std::string frame = home.path() + "/frame.png", dialog = home.path() + "/dialog.png",
                      sheet = home.path() + "/sheet.png";
    std::vector<std::string> args = {program, "--snapshot=" + frame, "--dialog-snapshot=" + dialog,
                                     "--sheet-snapshot=" + sheet, "--size=640x480"};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(test::RunProgram(args), 0);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t faceRgb =
        (uint32_t(GetRValue(face)) << 16) | (uint32_t(GetGValue(face)) << 8) | GetBValue(face);
    const struct
    {
        const std::string& path;
        int maxWidth;
        int maxHeight;
    } pictures[] = {{dialog, 400, 300}, {sheet, 500, 400}, {frame, 640, 480}};
    for (const auto& p : pictures) {
        auto picture = gdi::LoadPng(p.path);
        ASSERT_NE(picture, nullptr) << p.path;
        EXPECT_GT(picture->width(), 100) << p.path;
        EXPECT_LE(picture->width(), p.maxWidth) << p.path;
        EXPECT_LE(picture->height(), p.maxHeight) << p.path;
        // The dialogs' face in the middle of their left edge.
        if (p.maxWidth < 640) {
            EXPECT_EQ(picture->pixel(6, picture->height() / 2) & 0xFFFFFF, faceRgb) << p.path;
        }
    }
}

TEST(SampleProgramTest, OpensItsDialogAndSheetByTheirMenuCommands)
{
    RunWithDialogAndSheet({});
}

TEST(SampleProgramTest, RunsOnTheDisplayUnderXvfb)
{
    for (const char* tool : {"Xvfb"})
        if (!test::HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    test::XvfbServer server;
    std::string why;
    std::string display = test::StartSdlDisplay(server, why);
    ASSERT_FALSE(display.empty()) << why;
    // SDL keeps a few blocks of its session-bus library for the life of the process: the
    // sample's own leak check (in the sanitizer build) does not count them.
    const char* asan = getenv("ASAN_OPTIONS");
    std::string before = asan ? asan : "";
    setenv("ASAN_OPTIONS", test::DisplayProgramAsanOptions().c_str(), 1);
    RunWithDialogAndSheet({"--display"});
    if (asan)
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
}

} // namespace
} // namespace win::fwtest
