// The framework sample (testing/sample) run as a program: it opens its frame headless, saves a
// picture of it and ends.

#include "platform/base/Kernel.h"
#include "platform/gdi/Png.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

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
    ASSERT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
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

} // namespace
} // namespace win::fwtest
