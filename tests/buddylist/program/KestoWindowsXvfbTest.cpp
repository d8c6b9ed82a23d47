// kesto's windows as a member meets them on a display: a first start opens tall enough for its
// list, a click shows the current row in the system's highlight, the context menu opens where the
// pointer is, and a second start of the program brings the running one to the front. xdotool
// drives the native windows; what shows is read from screenshots, kept for a look.

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "tests/buddylist/program/KestoDisplayFixture.h"
#include "tests/buddylist/program/TracedPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestotest::WaitUntil;

// An online buddy's name, and the system's highlight (0xRRGGBB).
constexpr uint32_t kOnlineColour = 0x2d11ff;
constexpr uint32_t kHighlight = 0x000080;
// The current row as it showed before: black with its green name inverted to magenta.
constexpr uint32_t kInvertedGreen = 0xff33ff;
// The face of dialogs and property pages.
constexpr uint32_t kFace = 0xc0c0c0;

uint32_t PixelAt(const win::gdi::Surface& shot, int x, int y)
{
    return shot.pixel(x, y) & 0xffffff;
}

// The middle of each band of rows holding the colour inside the box, top down.
std::vector<win::POINT> BandsOfColour(const win::gdi::Surface& shot, const win::test::NativeGeometry& box,
                                      uint32_t colour)
{
    std::vector<win::POINT> bands;
    int top = -1, left = box.x + box.width, right = -1;
    for (int y = box.y; y <= box.y + box.height; ++y) {
        bool any = false;
        for (int x = box.x; y < box.y + box.height && x < box.x + box.width; ++x)
            if (shot.contains(x, y) && PixelAt(shot, x, y) == colour) {
                any = true;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        if (any && top < 0)
            top = y;
        if (!any && top >= 0) {
            bands.push_back({(left + right) / 2, (top + y) / 2});
            top = -1, left = box.x + box.width, right = -1;
        }
    }
    return bands;
}

// The most rows in a row, inside the box, whose pixels all have the colour.
int LongestBandOf(const win::gdi::Surface& shot, const win::test::NativeGeometry& box, uint32_t colour)
{
    int longest = 0, run = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        bool all = true;
        for (int x = box.x; x < box.x + box.width && all; ++x)
            all = shot.contains(x, y) && PixelAt(shot, x, y) == colour;
        run = all ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class KestoWindowsXvfbTest : public kestotest::KestoDisplayTest
{
protected:
    KestoWindowsXvfbTest() : KestoDisplayTest("kestowindows") {}

    // runner@buddy with a saved password and no window place stored (a first start), Ann and Bob
    // on the list; signed on, its frame's id in `frame`.
    void StartRunner(win::HANDLE& kesto)
    {
        places->model()->setAccount("runner@buddy", "pw");
        home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
        home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                      "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n"
                                      "[Persons]\nrunner@buddy=runner.txt\n");
        home.write("kesto/runner.txt", "[Settings]\nshowExitDlg=0\n");
        home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\nB Bob bob@buddy\n");
        kesto = StartOnDisplay({ZX_KESTO, "127.0.0.1:runner@buddy;pw"}, home, display, trace(), &pid);
        ASSERT_TRUE(kesto);
        // Signed on: the title names the member (its form is KestoXvfbTest's).
        ASSERT_TRUE(WaitUntil([&] {
            frame = win::test::MappedWindowWhoseTitle(
                pid_t(pid), [](const std::string& title) { return title.find("runner@buddy") != std::string::npos; });
            return !frame.empty();
        })) << win::test::ReadWholeFile(trace());
    }

    std::string trace() const { return home.path() + "/kesto.trace"; }
    std::shared_ptr<win::gdi::Surface> Shot(const std::string& name)
    {
        const std::string png = std::string(ZX_TEST_OUTPUT) + "/" + name;
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return nullptr;
        return win::gdi::LoadPng(png);
    }

    // The width of the transcript kesto drew last, as its trace says; 0 before any.
    int LastTranscriptWidth() const
    {
        const std::optional<kestotest::TracedPlace> place =
            kestotest::LastTracedPlace(win::test::ReadWholeFile(trace()), "transcript: drew rows at ");
        return place ? place->width : 0;
    }

    win::test::TempHome home{"kestowindowshome"};
    win::DWORD pid = 0;
    std::string frame;
};

// A first start opens 480 pixels tall, where the list has room for some fifteen names. A click on
// Ann's row shows her in the system's highlight; a right click opens the person menu at the
// pointer.
TEST_F(KestoWindowsXvfbTest, TheFirstStartShowsTheListWithItsSelectionAndMenusAtThePointer)
{
    win::HANDLE kesto = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRunner(kesto));
    std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);
    EXPECT_EQ(frameAt->height, 480) << "the first start's frame";

    // Ann online: her name in the online colour.
    places->model()->buddyList().play("ann@buddy", 7);
    ASSERT_TRUE(WaitUntil([&] {
        return win::test::ReadWholeFile(trace()).find("kesto: status Ann is online") != std::string::npos;
    })) << win::test::ReadWholeFile(trace());
    std::vector<win::POINT> online;
    ASSERT_TRUE(WaitUntil([&] {
        const std::shared_ptr<win::gdi::Surface> shot = Shot("kesto-windows-xvfb-frame.png");
        return shot && (online = BandsOfColour(*shot, *frameAt, kOnlineColour)).size() == 1;
    })) << online.size() << " rows in the online colour, not Ann's";
    const win::POINT ann = online.front();

    // A click on her name: her row in the highlight, her name no longer in the online colour.
    ASSERT_TRUE(win::test::FocusWindow(frame));
    ASSERT_TRUE(win::test::ClickAt(ann.x, ann.y));
    std::shared_ptr<win::gdi::Surface> selected;
    const win::test::NativeGeometry annRow{frameAt->x, ann.y - 3, frameAt->width, 7};
    const bool highlighted = WaitUntil([&] {
        selected = Shot("kesto-windows-xvfb-selected.png");
        return selected && !BandsOfColour(*selected, annRow, kHighlight).empty() &&
               BandsOfColour(*selected, annRow, kOnlineColour).empty();
    });
    EXPECT_TRUE(highlighted) << "Ann's row at " << ann.y << " is not in the highlight"
                             << (selected && !BandsOfColour(*selected, annRow, kInvertedGreen).empty()
                                     ? " but black with her name in magenta"
                                     : "");

    // The right button on her row: the person menu's top left corner at the pointer.
    const std::vector<std::string> before = win::test::MappedWindowsOf(pid_t(pid));
    ASSERT_TRUE(win::test::PointerInputAt(ann.x, ann.y, {"click", "3"}));
    std::string menu;
    ASSERT_TRUE(WaitUntil([&] {
        for (const std::string& window : win::test::MappedWindowsOf(pid_t(pid)))
            if (std::find(before.begin(), before.end(), window) == before.end())
                menu = window;
        return !menu.empty();
    })) << "no menu after the right click";
    Shot("kesto-windows-xvfb-menu.png");
    const std::optional<win::test::NativeGeometry> menuAt = win::test::GeometryOf(menu);
    ASSERT_TRUE(menuAt);
    EXPECT_EQ(menuAt->x, ann.x) << "the menu opens " << menuAt->x - ann.x << " pixels right of the pointer";
    EXPECT_EQ(menuAt->y, ann.y) << "the menu opens " << menuAt->y - ann.y << " pixels below the pointer";
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowsOf(pid_t(pid)).size() == before.size(); }));

    End(pid_t(pid), kesto, trace());
}

// Preferences from the Options menu: the Alerts page it opens on shows its three alerts down the
// page, with no wide empty band under them where the hidden fourth one lies.
TEST_F(KestoWindowsXvfbTest, PreferencesFillsItsPages)
{
    win::HANDLE kesto = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRunner(kesto));
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);
    std::string preferences;
    for (int attempt = 0; attempt < 3 && preferences.empty(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(frame));
        ASSERT_TRUE(win::test::ClickAt(frameAt->x + 104, frameAt->y + 30));
        ASSERT_TRUE(win::test::TypeKeys("", {"p"}));
        win::test::PollUntil(
            [&] { return !(preferences = win::test::MappedWindowTitled(pid_t(pid), "Preferences")).empty(); },
            std::chrono::seconds(10));
    }
    ASSERT_FALSE(preferences.empty()) << win::test::ReadWholeFile(trace());
    const std::optional<win::test::NativeGeometry> sheet = win::test::GeometryOf(preferences);
    ASSERT_TRUE(sheet);
    // The page: below the tabs, above the sheet's buttons, inside the page's frame.
    const win::test::NativeGeometry page{sheet->x + 20, sheet->y + 70, sheet->width - 40, sheet->height - 120};
    int band = 0;
    const bool filled = WaitUntil([&] {
        const std::shared_ptr<win::gdi::Surface> shot = Shot("kesto-windows-xvfb-preferences.png");
        // Drawn once the alerts' first group shows.
        if (!shot || LongestBandOf(*shot, page, kFace) >= page.height)
            return false;
        band = LongestBandOf(*shot, page, kFace);
        return band < 40;
    });
    EXPECT_TRUE(filled) << "an empty band of " << band << " pixels on the Alerts page";
    ASSERT_TRUE(win::test::FocusWindow(preferences));
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowTitled(pid_t(pid), "Preferences").empty(); }));

    End(pid_t(pid), kesto, trace());
}

// Ann answers a line sent from Send Message: her conversation window opens small. Sized larger
// (as a window manager sizes it) its transcript follows, before Respond and after it.
TEST_F(KestoWindowsXvfbTest, AConversationWindowLaysItsPartsOutWhenSized)
{
    places->model()->setAccount("ann@buddy", "ann-pw");
    const std::string annPassword = home.write("ann.pw", "ann-pw\n");
    ::chmod(annPassword.c_str(), 0600);
    ASSERT_TRUE(keepProgram(win::SpawnProcess({ZX_MEMBER, "--buddy", "--nickname", "Ann", "--port",
                                               std::to_string(server->port()), "--password-file", annPassword},
                                              home.path())));
    win::HANDLE kesto = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRunner(kesto));
    ASSERT_TRUE(WaitUntil([&] {
        return win::test::ReadWholeFile(trace()).find("kesto: status Ann is online") != std::string::npos;
    })) << win::test::ReadWholeFile(trace());
    std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);
    std::vector<win::POINT> online;
    ASSERT_TRUE(WaitUntil([&] {
        const std::shared_ptr<win::gdi::Surface> shot = Shot("kesto-windows-xvfb-ann.png");
        return shot && (online = BandsOfColour(*shot, *frameAt, kOnlineColour)).size() == 1;
    }));
    std::string send;
    for (int attempt = 0; attempt < 3 && send.empty(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(frame));
        ASSERT_TRUE(win::test::DoubleClickAt(online.front().x, online.front().y));
        win::test::PollUntil(
            [&] { return !(send = win::test::MappedWindowTitled(pid_t(pid), "Send Message")).empty(); },
            std::chrono::seconds(10));
    }
    ASSERT_FALSE(send.empty()) << win::test::ReadWholeFile(trace());
    ASSERT_TRUE(win::test::FocusWindow(send));
    ASSERT_TRUE(win::test::TypeKeys("hello Ann", {"Return"}));
    std::string conversation;
    ASSERT_TRUE(WaitUntil([&] {
        return !(conversation = win::test::MappedWindowTitledFrom(pid_t(pid), "Ann [started: ")).empty();
    })) << win::test::ReadWholeFile(trace());
    ASSERT_TRUE(WaitUntil([&] { return LastTranscriptWidth() > 0; })) << win::test::ReadWholeFile(trace());
    const int compact = LastTranscriptWidth();
    const std::optional<win::test::NativeGeometry> small = win::test::GeometryOf(conversation);
    ASSERT_TRUE(small);

    // 150 pixels wider: the transcript as well.
    ASSERT_EQ(win::test::RunProgram({"xdotool", "windowsize", conversation, std::to_string(small->width + 150),
                                     std::to_string(small->height + 60)}),
              0);
    EXPECT_TRUE(WaitUntil([&] { return LastTranscriptWidth() == compact + 150; }))
        << "the small window's transcript stays " << LastTranscriptWidth() << " wide";
    Shot("kesto-windows-xvfb-conversation-sized.png");

    // Respond, the last button of the row along the bottom; then sized again.
    const std::optional<win::test::NativeGeometry> sized = win::test::GeometryOf(conversation);
    ASSERT_TRUE(sized);
    ASSERT_TRUE(win::test::ClickAt(sized->x + 320, sized->y + sized->height - 20));
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<win::test::NativeGeometry> now = win::test::GeometryOf(conversation);
        return now && now->width == 372;
    })) << "Respond did not make the window its full form";
    ASSERT_EQ(win::test::RunProgram({"xdotool", "windowsize", conversation, "560", "360"}), 0);
    // Its sizing border may be a little wider than the small window's fixed one.
    EXPECT_TRUE(WaitUntil([&] { return LastTranscriptWidth() >= compact + 560 - small->width - 8; }))
        << "the full window's transcript stays " << LastTranscriptWidth() << " wide";
    Shot("kesto-windows-xvfb-conversation-full.png");

    End(pid_t(pid), kesto, trace());
}

// The frame's bottom sizing border dragged 100 pixels down by the mouse, in steps as a hand moves
// it (its width is fixed), while another program's window has the keyboard (the press comes
// before any focus): the frame follows the pointer beyond its old edge and stays 100 pixels
// taller once the button is let go.
TEST_F(KestoWindowsXvfbTest, ADragOnTheSizingBorderGrowsTheFrameWithThePointer)
{
    win::HANDLE kesto = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRunner(kesto));
    ASSERT_TRUE(keepProgram(win::SpawnProcess(
        {"xmessage", "-display", display, "-geometry", "300x100+400+0", "another program's window"}, home.path())));
    std::string other;
    ASSERT_TRUE(WaitUntil([&] {
        std::istringstream found(
            win::test::ProgramOutput({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"}));
        std::getline(found, other);
        return !other.empty();
    })) << "no xmessage window";
    ASSERT_TRUE(win::test::FocusWindow(other));
    const std::optional<win::test::NativeGeometry> before = win::test::GeometryOf(frame);
    ASSERT_TRUE(before);
    Shot("kesto-windows-xvfb-before-drag.png");
    const int x = before->x + before->width / 2, y = before->y + before->height - 2;
    std::vector<std::string> drag = win::test::PointerTo(x, y);
    drag.insert(drag.end(), {"mousedown", "1", "sleep", "0.2"});
    for (int step = 10; step <= 100; step += 10)
        drag.insert(drag.end(), {"mousemove", std::to_string(x), std::to_string(y + step), "sleep", "0.05"});
    drag.insert(drag.end(), {"sleep", "0.3", "mouseup", "1"});
    ASSERT_EQ(win::test::RunProgram(drag), 0);
    std::optional<win::test::NativeGeometry> after;
    EXPECT_TRUE(WaitUntil([&] {
        after = win::test::GeometryOf(frame);
        return after && after->height == before->height + 100;
    })) << "the frame is " << (after ? after->height - before->height : 0) << " pixels taller, not 100";
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, before->width);
    EXPECT_EQ(after->y, before->y);
    Shot("kesto-windows-xvfb-after-drag.png");
    // The button is up: the pointer's moves no longer size the frame.
    ASSERT_TRUE(win::test::PointerInputAt(x, y + 60, {}));
    ::usleep(300 * 1000);
    after = win::test::GeometryOf(frame);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->height, before->height + 100) << "the frame still follows the pointer";

    End(pid_t(pid), kesto, trace());
}

// kesto under another program's window: starting it again brings the running one over that
// window, restored, and the second start ends.
TEST_F(KestoWindowsXvfbTest, ASecondStartBringsTheRunningKestoToTheFront)
{
    win::HANDLE kesto = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRunner(kesto));
    ASSERT_TRUE(keepProgram(win::SpawnProcess(
        {"xmessage", "-display", display, "-geometry", "400x560+0+0", "another program's window"}, home.path())));
    // xmessage names no process on its window: it is found by its class.
    std::string cover;
    ASSERT_TRUE(WaitUntil([&] {
        std::istringstream found(
            win::test::ProgramOutput({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"}));
        std::getline(found, cover);
        return !cover.empty() && win::test::StacksAbove(cover, frame);
    })) << "xmessage's window does not cover kesto";
    Shot("kesto-windows-xvfb-covered.png");

    win::DWORD secondPid = 0;
    win::HANDLE second = keepProgram(win::SpawnProcess({ZX_KESTO}, home.path(), &secondPid));
    ASSERT_TRUE(second);
    EXPECT_EQ(win::WaitForSingleObject(second, win::test::ScaledMs(20000)), win::WAIT_OBJECT_0)
        << "the second start ends";
    EXPECT_TRUE(WaitUntil([&] { return win::test::StacksAbove(frame, cover); })) << "kesto stays under the other window";
    Shot("kesto-windows-xvfb-raised.png");

    End(pid_t(pid), kesto, trace());
}

} // namespace
