// Where the real kivrooms's dialogs open on a private X server: About and Community Servers, chosen
// from the menu bar by the keyboard as a user does, open centred over the chat window, whole on
// the screen, rather than at the window's client corner with their left border cut off. The
// screenshot of each is saved beside the test program.

#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace dialogplacesxvfb {
namespace {

using namespace firstscreen;

constexpr std::chrono::seconds kBound = kDisplayBound;

TEST(DialogPlacesXvfbTest, DialogsFromTheMenuOpenCentredOverTheChatWindow)
{
    if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
        GTEST_SKIP() << missing;
    win::test::TempFolder folder("dialog-places-xvfb");
    win::test::XvfbServer xvfb;
    std::string why;
    const std::string display = win::test::StartSdlDisplay(xvfb, why);
    ASSERT_FALSE(display.empty()) << why;

    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    options.window = WindowPlace{24, 16, 760, 568};
    FirstScreenScenario room(options);
    ASSERT_EQ(room.StartServerAndHome(), "");
    ::Program kivrooms({"Place=" + options.StartPlace()},
                       ProgramEnvironment(room.Home(), room.Runtime(), display));
    ASSERT_TRUE(kivrooms.Started());
    ASSERT_TRUE(WaitWhileDraining({&kivrooms}, [&] {
        return room.Server().Model()->placeOf(options.nickname) == options.StartPlace();
    })) << kivrooms.Lines();
    const std::string window =
        win::test::WaitForMappedWindow(kivrooms.Pid(), options.window.width, options.window.height, kBound);
    ASSERT_FALSE(window.empty()) << kivrooms.Lines();
    const std::optional<win::test::NativeGeometry> chat = win::test::GeometryOf(window);
    ASSERT_TRUE(chat);

    struct Case
    {
        const char* title;
        std::vector<std::string> keys; // after F10: the menu's letter, then the item's
    };
    const Case cases[] = {
        {"About", {"h", "a"}},
        {"Community Servers", {"t", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string dialog;
        const auto shown = [&] {
            return !(dialog = win::test::MappedWindowTitledFrom(kivrooms.Pid(), c.title)).empty();
        };
        // The keys go again while the dialog does not show: the window may not have taken them.
        const auto opening = win::test::DeadlineAfter(kBound);
        while (!shown() && std::chrono::steady_clock::now() < opening) {
            std::vector<std::string> keys{"Escape", "F10"};
            keys.insert(keys.end(), c.keys.begin(), c.keys.end());
            ASSERT_TRUE(win::test::FocusWindow(window));
            ASSERT_TRUE(win::test::TypeKeys("", keys));
            WaitWhileDraining({&kivrooms}, shown, std::chrono::seconds(10));
        }
        ASSERT_FALSE(dialog.empty()) << kivrooms.Lines();
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(dialog);
        ASSERT_TRUE(at);
        const std::string png =
            std::string(ZX_TEST_OUTPUT) + "/dialog-places-" + std::to_string(&c - cases) + ".png";
        EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", png}), 0) << png;
        EXPECT_NEAR(at->x + at->width / 2, chat->x + chat->width / 2, 1) << "at " << at->x << "," << at->y;
        EXPECT_NEAR(at->y + at->height / 2, chat->y + chat->height / 2, 1) << "at " << at->x << "," << at->y;
        ASSERT_TRUE(win::test::FocusWindow(dialog));
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
        EXPECT_TRUE(WaitWhileDraining({&kivrooms}, [&] { return !shown(); })) << "Escape left it open";
    }

    ASSERT_TRUE(kivrooms.Terminate());
    EXPECT_EQ(kivrooms.WaitForExit(), 0) << kivrooms.Lines();
    EXPECT_EQ(room.Stop(), "");
}

} // namespace
} // namespace dialogplacesxvfb
