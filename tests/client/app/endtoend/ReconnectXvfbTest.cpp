// kivrooms on a private X server loses its community server, which the test stops and starts
// again on the same port: three reconnects go without a question, then "Disconnected from
// community server. Reconnect?" asks, and the member answers it by the keyboard as a user does
// (Return is Retry, Escape is Cancel), or the desktop session ends while it shows (SIGTERM). The
// places' pages come from a small HTTP peer and show in Chromium, so that a page the member opens
// moves the member to its place.

#include "platform/gdi/Png.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/SdlDisplay.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "tests/client/app/endtoend/ProgramOnDisplay.h"
#include "tests/client/app/endtoend/TwoPlayersOnDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace firstscreen;

const char* const kLobbyPage =
    "<html><head><title>Lobby</title></head><body style=\"background:#c0e0ff\"><h1>Lobby</h1></body></html>";
const char* const kGardenPage =
    "<html><head><title>Garden</title></head><body style=\"background:#c0ffc0\"><h1>Garden</h1></body></html>";

// Where the File menu and its items stand in the chat window (its top-left corner at the
// window's): the caption, then the menu bar.
constexpr int kFileMenuX = 14, kMenuBarY = 26;
constexpr int kItemX = 60, kOpenLocationY = 47, kReconnectY = 101;
// The Avatars menu and its Edit Identity... item.
constexpr int kAvatarsMenuX = 114, kEditIdentityY = 47;
// In the My Identity sheet: Change..., its OK, the middle of the avatar panel's picture; in the
// Stock Avatar Gallery: its OK (the first picture is chosen when it opens).
constexpr int kChangeX = 60, kChangeY = 165, kSheetOkX = 390, kSheetOkY = 268;
constexpr int kPanelPictureX = 60, kPanelPictureY = 99;
constexpr int kGalleryOkX = 152, kGalleryOkY = 229;

class ReconnectXvfbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!win::test::ChromiumPresent())
            GTEST_SKIP() << "the places' pages show in Chromium, which is not installed";
        if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_NE(pages.Port(), 0);
        pages.Set("/lobby.htm", {200, kLobbyPage, true, false, "text/html"});
        pages.Set("/garden.htm", {200, kGardenPage, true, false, "text/html"});
        std::string why;
        display = win::test::StartSdlDisplay(xvfb, why);
        ASSERT_FALSE(display.empty()) << why;

        options.folder = folder.path("display");
        options.memberCount = 0;
        options.pageHost = "127.0.0.2:" + std::to_string(pages.Port());
        room = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(room->StartServerAndHome(), "");
        port = room->Server().Port();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }

    // kivrooms as scripts/run starts it, into the start place.
    void StartProgram()
    {
        kivrooms = std::make_unique<::Program>(std::vector<std::string>{"Place=" + options.StartPlace()},
                                               ProgramEnvironment(room->Home(), room->Runtime(), display));
        ASSERT_TRUE(kivrooms->Started());
        window = win::test::WaitForMappedWindow(kivrooms->Pid(), options.window.width, options.window.height,
                                                kDisplayBound);
        ASSERT_FALSE(window.empty()) << kivrooms->Lines();
        ASSERT_TRUE(InPlace(options.StartPlace())) << kivrooms->Lines();
        // The splash goes within seconds of the start; a menu opened before would be taken for it.
        ASSERT_TRUE(WaitWhileDraining({kivrooms.get()},
                                      [&] { return win::test::MappedWindowsOf(kivrooms->Pid()).size() == 1; }))
            << "the splash stayed";
    }

    bool InPlace(const std::string& page)
    {
        return WaitWhileDraining({kivrooms.get()}, [&] {
            return room->Server().Model()->placeOf(options.nickname) == page;
        });
    }

    // Waits for the reconnect question's box (the program's box, titled with its name) to show;
    // its window, empty when none came.
    std::string WaitForQuestion()
    {
        std::string box;
        WaitWhileDraining({kivrooms.get()}, [&] {
            return !(box = win::test::MappedWindowTitled(kivrooms->Pid(), "kivrooms")).empty();
        });
        // What the program traced before its box showed.
        kivrooms->Drain();
        if (box.empty()) {
            SaveScreen("reconnect-no-question");
            for (const std::string& id : win::test::MappedWindowsOf(kivrooms->Pid()))
                ADD_FAILURE() << "shown: \"" << win::test::ProgramOutput({"xdotool", "getwindowname", id}) << "\"";
        }
        return box;
    }

    // Answers the question's box by a key, as a user does; false when the key did not reach it or
    // the box stayed.
    bool Answer(const std::string& box, const std::string& key)
    {
        return win::test::FocusWindow(box) && win::test::TypeKeys("", {key}) && Gone(box);
    }

    // Opens a menu of the menu bar with the mouse and clicks its item at that height.
    bool MenuItem(int menuX, int itemY)
    {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(window);
        // The menu is a window that was not there before the click (the splash may still be).
        const std::vector<std::string> before = win::test::MappedWindowsOf(kivrooms->Pid());
        if (!at || !win::test::ClickAt(at->x + menuX, at->y + kMenuBarY))
            return false;
        WaitWhileDraining({kivrooms.get()}, [&] {
            for (const std::string& id : win::test::MappedWindowsOf(kivrooms->Pid()))
                if (std::find(before.begin(), before.end(), id) == before.end())
                    return true;
            return false;
        }, std::chrono::seconds(10));
        return win::test::ClickAt(at->x + menuX + kItemX - kFileMenuX, at->y + itemY);
    }
    bool FileMenuItem(int itemY) { return MenuItem(kFileMenuX, itemY); }

    // Waits for the program's dialog of that title; its window, empty when none came.
    std::string WaitForDialog(const std::string& title)
    {
        std::string dialog;
        WaitWhileDraining({kivrooms.get()}, [&] {
            return !(dialog = win::test::MappedWindowTitled(kivrooms->Pid(), title)).empty();
        });
        return dialog;
    }
    // Clicks a point of a window, given from its top-left corner; false when it did not reach it.
    static bool ClickIn(const std::string& window, int x, int y)
    {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(window);
        return at && win::test::ClickAt(at->x + x, at->y + y);
    }
    // Waits until the window of that title went.
    bool Gone(const std::string& window)
    {
        return WaitWhileDraining({kivrooms.get()}, [&] {
            const std::vector<std::string> now = win::test::MappedWindowsOf(kivrooms->Pid());
            return std::find(now.begin(), now.end(), window) == now.end();
        });
    }
    // The face the server holds for the member, which every other member is given.
    std::string FaceAtServer()
    {
        const std::optional<zxserver::ModelPicture> face = room->Server().Model()->pictureOf(
            room->Server().Model()->placeOf(options.nickname), room->Server().Model()->memberId(options.nickname));
        return face && face->present ? face->data : std::string();
    }

    void SaveScreen(const std::string& name)
    {
        if (std::shared_ptr<win::gdi::Surface> shot = win::test::Screenshot(display, name))
            win::gdi::SavePng(*shot, std::string(ZX_TEST_OUTPUT) + "/" + name + ".png");
    }

    win::test::TempFolder folder{"reconnect-xvfb"};
    win::test::LocalHttpPeer pages{"127.0.0.2"};
    win::test::XvfbServer xvfb;
    std::string display;
    FirstScreenOptions options;
    std::unique_ptr<FirstScreenScenario> room;
    uint16_t port = 0;
    std::unique_ptr<::Program> kivrooms;
    std::string window;
};

// The session ends while the question shows: the box it closes is no Retry, and the program ends
// at once instead of connecting and asking again for as long as its end waited.
TEST_F(ReconnectXvfbTest, TheEndOfTheSessionWhileTheQuestionShowsEndsTheProgramAtOnce)
{
    room->Server().Stop();
    const std::string box = WaitForQuestion();
    ASSERT_FALSE(box.empty()) << kivrooms->Lines();
    SaveScreen("reconnect-question");
    const size_t connects = TimesTraced(*kivrooms, "CConnection::connect\n");

    ASSERT_TRUE(kivrooms->Terminate());
    const int status = kivrooms->WaitForExitWithin(std::chrono::seconds(20));
    EXPECT_EQ(status, 0) << "the program did not end within the bound; it connected "
                         << TimesTraced(*kivrooms, "CConnection::connect\n") - connects << " more times";
    EXPECT_EQ(TimesTraced(*kivrooms, "CConnection::connect\n"), connects);
    EXPECT_EQ(TimesTraced(*kivrooms, "message box: "), 0u) << kivrooms->Lines();
}

// Cancel while the server is back already: the member chose to stay disconnected, and no box
// tells them the server is inaccessible; File > Reconnect To Server brings them back to the room.
TEST_F(ReconnectXvfbTest, CancelShowsNoInaccessibleBoxAndTheMemberReconnectsByTheMenu)
{
    room->Server().Stop();
    const std::string box = WaitForQuestion();
    ASSERT_FALSE(box.empty()) << kivrooms->Lines();
    ASSERT_EQ(room->Server().Start(port), "");
    const size_t connects = TimesTraced(*kivrooms, "CConnection::connect\n");
    ASSERT_TRUE(Answer(box, "Escape")) << kivrooms->Lines();

    // The member reconnects by the menu; a box shown after Cancel would stand in the way.
    ASSERT_TRUE(FileMenuItem(kReconnectY));
    const bool back = InPlace(options.StartPlace());
    SaveScreen("reconnect-after-cancel");
    EXPECT_TRUE(win::test::MappedWindowTitled(kivrooms->Pid(), "kivrooms").empty())
        << "a box shows after Cancel (see reconnect-after-cancel.png)";
    EXPECT_EQ(TimesTraced(*kivrooms, "message box: "), 0u) << kivrooms->Lines();
    EXPECT_TRUE(back) << kivrooms->Lines();
    // One connection: the member's own, by the menu.
    EXPECT_EQ(TimesTraced(*kivrooms, "CConnection::connect\n"), connects + 1) << kivrooms->Lines();
}

// Cancel leaves the chat input disabled; the member still reaches the menu bar by the keyboard:
// F10, then File's and Reconnect To Server's letters bring them back to the room.
TEST_F(ReconnectXvfbTest, AfterCancelTheKeyboardReachesTheMenuBarAndReconnects)
{
    room->Server().Stop();
    const std::string box = WaitForQuestion();
    ASSERT_FALSE(box.empty()) << kivrooms->Lines();
    ASSERT_EQ(room->Server().Start(port), "");
    ASSERT_TRUE(Answer(box, "Escape")) << kivrooms->Lines();
    const size_t connects = TimesTraced(*kivrooms, "CConnection::connect\n");

    // The keys go where the display's keyboard is once the question went, as a user presses them.
    const std::vector<std::string> before = win::test::MappedWindowsOf(kivrooms->Pid());
    ASSERT_TRUE(win::test::TypeKeys("", {"F10", "f"}));
    const bool menuShown = WaitWhileDraining({kivrooms.get()}, [&] {
        return win::test::MappedWindowsOf(kivrooms->Pid()).size() > before.size();
    }, std::chrono::seconds(10));
    SaveScreen("reconnect-file-menu-by-keys");
    ASSERT_TRUE(menuShown) << "F10 and F opened no File menu after the disconnect";
    ASSERT_TRUE(win::test::TypeKeys("", {"r"}));
    EXPECT_TRUE(InPlace(options.StartPlace())) << kivrooms->Lines();
    EXPECT_EQ(TimesTraced(*kivrooms, "CConnection::connect\n"), connects + 1) << kivrooms->Lines();
    SaveScreen("reconnect-by-keys");
}

// The member walked from the start place to another place; the server goes, a Retry while it is
// still away fails, and the Retry once it is back returns the member to the place they were in,
// not to the start place (nor the community's home page).
TEST_F(ReconnectXvfbTest, ARetryAfterAFailedRetryReturnsToThePlaceTheMemberWasIn)
{
    const std::string garden = "http://" + options.pageHost + "/garden.htm";
    ASSERT_TRUE(FileMenuItem(kOpenLocationY));
    std::string dialog;
    ASSERT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] {
        return !(dialog = win::test::MappedWindowTitled(kivrooms->Pid(), "Open Location")).empty();
    })) << kivrooms->Lines();
    ASSERT_TRUE(win::test::FocusWindow(dialog));
    ASSERT_TRUE(win::test::TypeKeys(garden, {"Return"}));
    ASSERT_TRUE(InPlace(garden)) << kivrooms->Lines();

    room->Server().Stop();
    std::string box = WaitForQuestion();
    ASSERT_FALSE(box.empty()) << kivrooms->Lines();
    ASSERT_TRUE(Answer(box, "Return"));
    box = WaitForQuestion();
    ASSERT_FALSE(box.empty()) << "no second question after the failed Retry\n" << kivrooms->Lines();
    ASSERT_EQ(room->Server().Start(port), "");
    ASSERT_TRUE(Answer(box, "Return"));

    EXPECT_TRUE(InPlace(garden)) << "the member is in \"" << room->Server().Model()->placeOf(options.nickname)
                                 << "\"\n"
                                 << kivrooms->Lines();
    // Nothing moves the member on afterwards.
    EXPECT_FALSE(WaitWhileDraining({kivrooms.get()},
                                   [&] { return room->Server().Model()->placeOf(options.nickname) != garden; },
                                   std::chrono::seconds(3)))
        << "the member was moved on to \"" << room->Server().Model()->placeOf(options.nickname) << "\"";
    SaveScreen("reconnect-back-in-the-garden");
}

// The member chooses a stock face in My Identity; the others are given it after File >
// Reconnect To Server and after the program's next start, whose My Identity shows it too.
TEST_F(ReconnectXvfbTest, TheChosenFaceLastsThroughAReconnectAndARestart)
{
    const std::string defaultFace = FaceAtServer();
    ASSERT_TRUE(MenuItem(kAvatarsMenuX, kEditIdentityY));
    std::string sheet = WaitForDialog("My Identity");
    ASSERT_FALSE(sheet.empty()) << kivrooms->Lines();
    const std::string defaultPanel = TwoPlayersOnDisplay::ScreenPixel(
        win::test::GeometryOf(sheet)->x + kPanelPictureX, win::test::GeometryOf(sheet)->y + kPanelPictureY);
    ASSERT_TRUE(ClickIn(sheet, kChangeX, kChangeY));
    const std::string gallery = WaitForDialog("Stock Avatar Gallery");
    ASSERT_FALSE(gallery.empty()) << kivrooms->Lines();
    ASSERT_TRUE(ClickIn(gallery, kGalleryOkX, kGalleryOkY));
    ASSERT_TRUE(Gone(gallery));
    ASSERT_TRUE(ClickIn(sheet, kSheetOkX, kSheetOkY));
    ASSERT_TRUE(Gone(sheet));

    // The face the server was given is one of the stock pictures.
    std::string chosen;
    ASSERT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] { return FaceAtServer() != defaultFace; }));
    for (const auto& file : std::filesystem::directory_iterator(room->Home() + "/Exts/StockAvatars"))
        if (win::test::ReadWholeFile(file.path().string()) == FaceAtServer())
            chosen = file.path().filename().string();
    ASSERT_FALSE(chosen.empty()) << "the server holds no stock picture";
    const std::string face = FaceAtServer();

    ASSERT_TRUE(FileMenuItem(kReconnectY));
    ASSERT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] { return TimesTraced(*kivrooms, "CPlace::connected") > 1; }));
    ASSERT_TRUE(InPlace(options.StartPlace()));
    EXPECT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] { return FaceAtServer() == face; }))
        << "after Reconnect the others are given " << (FaceAtServer().empty() ? "the default face" : "another face");

    ASSERT_TRUE(kivrooms->Terminate());
    ASSERT_EQ(kivrooms->WaitForExitWithin(std::chrono::seconds(30)), 0) << kivrooms->Lines();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(WaitWhileDraining({kivrooms.get()}, [&] { return FaceAtServer() == face; }))
        << "after a restart the others are given " << (FaceAtServer().empty() ? "the default face" : "another face");
    ASSERT_TRUE(MenuItem(kAvatarsMenuX, kEditIdentityY));
    sheet = WaitForDialog("My Identity");
    ASSERT_FALSE(sheet.empty()) << kivrooms->Lines();
    SaveScreen("my-identity-after-restart");
    EXPECT_NE(TwoPlayersOnDisplay::ScreenPixel(win::test::GeometryOf(sheet)->x + kPanelPictureX,
                                                win::test::GeometryOf(sheet)->y + kPanelPictureY),
              defaultPanel)
        << "My Identity shows the default face, not " << chosen;
}

} // namespace
