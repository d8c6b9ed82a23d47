// The gesture palette shown by the SDL2 presenter on a private X server: when the display's
// input focus leaves the program's windows, an open palette hides.

#include "tests/client/room/gestures/GesturePaletteFixture.h"

#include "platform/base/Clock.h"
#include "testing/xvfb/SdlDisplay.h"

#include <chrono>

namespace roomtest {
namespace {

TEST_F(GesturePaletteTest, FocusLeavingTheProgramUnderXvfbHidesTheOpenPalette)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!win::test::HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    win::clock::UseReal();
    win::test::XvfbServer server;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(server, why);
    ASSERT_FALSE(display.empty()) << why;
    win::test::LeakCheckPause leakCheckPause;
    win::present::SdlPresenter presenter;
    ASSERT_TRUE(presenter.start()) << presenter.error();

    Open();
    ASSERT_TRUE(win::test::PumpUntil(presenter, [&] { return presenter.isShown(palette) && presenter.isShown(chat); }));
    const std::string ours = win::test::ProgramOutput({"xdotool", "search", "--name", "^Gestures$"});
    const std::string root = win::test::ProgramOutput({"xdotool", "search", "--maxdepth", "0", "--name", ""});
    ASSERT_FALSE(ours.empty());
    ASSERT_FALSE(root.empty());

    // The palette's native window takes the focus: it stays the program's, and the palette stays.
    ASSERT_EQ(win::test::RunProgram({"xdotool", "windowfocus", "--sync", ours}), 0);
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    ASSERT_TRUE(win::test::PumpUntil(presenter, [&] { return std::chrono::steady_clock::now() > settled; }));
    EXPECT_TRUE(Shown());

    // The focus goes to the display's root window, which is no window of ours.
    ASSERT_EQ(win::test::RunProgram({"xdotool", "windowfocus", "--sync", root}), 0);
    EXPECT_TRUE(win::test::PumpUntil(presenter, [&] { return !Shown(); })) << "the palette stayed open";
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::GetActiveWindow(), nullptr);
    presenter.stop();
}

} // namespace
} // namespace roomtest
