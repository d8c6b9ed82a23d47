// kesto on a private X server with its SDL2 windows: with nothing saved it shows Sign In, a
// member name and password are typed into the native window as a user types them, kesto signs
// on to the test server and its title names the member; its list of buddies shows one who comes
// online, and no browser runs for it; Preferences opens from the menu by the keyboard, and About
// opens centred over the frame. The Conference command on the buddy
// member Ann opens a conference window that she joins. The web tab, clicked, shows its page, and
// the window answers while the browser starts. Screenshots are saved for a look.

#include "platform/base/Kernel.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/PollUntil.h"
#include "testing/support/ProcessTree.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "tests/buddylist/program/KestoDisplayFixture.h"
#include "tests/buddylist/program/TracedPlace.h"

#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestotest::WaitUntil;

class KestoXvfbTest : public kestotest::KestoDisplayTest
{
protected:
    KestoXvfbTest() : KestoDisplayTest("kestoxvfb") {}

    // The run's member runner signed on in the home, with Ann online on his list and the invite
    // dialog on for the Conference command; Conference chosen on Ann from the keyboard. kesto's
    // process and id, and the Invite to Conference window's id.
    void OpenInviteToAnn(const win::test::TempHome& home, win::HANDLE& kesto, win::DWORD& pid, std::string& invite)
    {
        places->model()->setAccount("runner@buddy", "pw");
        places->model()->setAccount("ann@buddy", "ann-pw");
        home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
        home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                      "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n"
                                      "[Persons]\nrunner@buddy=runner.txt\n");
        home.write("kesto/runner.txt", "[Messages]\nShowInviteMsg=1\n");
        home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
        const std::string annPassword = home.write("ann.pw", "ann-pw\n");
        ::chmod(annPassword.c_str(), 0600);
        ASSERT_TRUE(
            keepProgram(win::SpawnProcess({ZX_MEMBER, "--buddy", "--nickname", "Ann", "--port",
                                           std::to_string(server->port()), "--password-file", annPassword},
                                          home.path())));
        const std::string trace = home.path() + "/kesto.trace";
        kesto = StartOnDisplay({ZX_KESTO, "127.0.0.1:runner@buddy;pw"}, home, display, trace, &pid);
        ASSERT_TRUE(kesto);
        ASSERT_TRUE(WaitUntil([&] {
            return win::test::ReadWholeFile(trace).find("kesto: status Ann is online") != std::string::npos;
        })) << win::test::ReadWholeFile(trace);
        std::string frame;
        ASSERT_TRUE(WaitUntil([&] {
            return !(frame = win::test::MappedWindowTitled(pid_t(pid), "runner@buddy - Raruviz Buddy List"))
                        .empty() ||
                   !(frame = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List - runner@buddy"))
                        .empty();
        })) << win::test::ReadWholeFile(trace);

        // Down moves the selection one entry on (the group first, then Ann); People, Conference
        // from the menu by F10 and the letters. The command is grey until Ann is chosen and the
        // conference service is up: then the keys go again.
        invite.clear();
        for (int attempt = 0; attempt < 6 && invite.empty(); ++attempt) {
            ASSERT_TRUE(win::test::FocusWindow(frame));
            ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "Escape", "Down", "F10", "p", "c"}));
            win::test::PollUntil(
                [&] {
                    return !(invite = win::test::MappedWindowTitled(pid_t(pid), "Invite to Conference")).empty();
                },
                std::chrono::seconds(5));
        }
        ASSERT_FALSE(invite.empty()) << win::test::ReadWholeFile(trace);
    }
};

TEST_F(KestoXvfbTest, SignInTypedIntoTheNativeWindowSignsOnAndTitlesTheFrame)
{
    places->model()->setAccount("joe@buddy", "pw");

    // Nothing saved but the community, which Sign In offers as its server.
    win::test::TempHome home{"kestoxvfbhome"};
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    home.write("kesto/kesto.ini", "[SignOn]\nCommunity=127.0.0.1\n");
    home.write("kesto/default.dat",
               "0\n[List]\nG Friends O\nB Ann ann@buddy\nB Bob bob@buddy\nG Work O\nB Cid cid@buddy\n");
    const std::string trace = home.path() + "/kesto.trace";
    win::DWORD pid = 0;
    win::HANDLE kesto = StartOnDisplay({ZX_KESTO}, home, display, trace, &pid);
    ASSERT_TRUE(kesto);

    std::string signIn;
    ASSERT_TRUE(WaitUntil([&] {
        return !(signIn = win::test::MappedWindowTitled(pid_t(pid), "Sign In")).empty();
    })) << "no Sign In window\n"
        << win::test::ReadWholeFile(trace);
    const std::string frame = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List");
    EXPECT_FALSE(frame.empty()) << "the frame shows beside the dialog";

    // Centred over the frame at the screen's corner, the dialog stays on the screen.
    const std::optional<win::test::NativeGeometry> dialogAt = win::test::GeometryOf(signIn);
    ASSERT_TRUE(dialogAt);
    EXPECT_GE(dialogAt->x, 0);
    EXPECT_GE(dialogAt->y, 0);
    const std::string signInPng = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-signin.png";
    EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", signInPng}), 0)
        << signInPng;

    // The member name takes the focus first; the password edit empties its placeholder when it
    // takes the focus; Return is the dialog's "Sign In".
    ASSERT_TRUE(win::test::FocusWindow(signIn));
    ASSERT_TRUE(win::test::TypeKeys("joe", {"Tab"}));
    ASSERT_TRUE(win::test::TypeKeys("pw", {"Return"}));

    const auto signedOn = [&] {
        for (const auto& s : places->model()->signOns())
            if (s.name == "joe@buddy" && s.network == 2)
                return true;
        return false;
    };
    ASSERT_TRUE(server->waitFor(signedOn, 30000)) << win::test::ReadWholeFile(trace);
    // The title names the saved member, then the program, whether the sign-on or the service's
    // answer came last.
    EXPECT_TRUE(WaitUntil([&] {
        return !win::test::MappedWindowTitled(pid_t(pid), "joe@buddy - Raruviz Buddy List").empty();
    })) << win::test::ReadWholeFile(trace);
    EXPECT_TRUE(win::test::MappedWindowTitled(pid_t(pid), "Sign In").empty()) << "Sign In closed";

    // A buddy who comes online turns blue in the list, and the strip says so.
    places->model()->buddyList().play("ann@buddy", 7);
    EXPECT_TRUE(WaitUntil([&] {
        return win::test::ReadWholeFile(trace).find("kesto: status Ann is online") != std::string::npos;
    })) << win::test::ReadWholeFile(trace);
    // The service is up and the list shown: the title has kept its form.
    EXPECT_FALSE(win::test::MappedWindowTitled(pid_t(pid), "joe@buddy - Raruviz Buddy List").empty())
        << "the frame is titled \""
        << win::test::ProgramOutput({"xdotool", "getwindowname",
                                     win::test::MappedWindowTitledFrom(pid_t(pid), "Raruviz Buddy List")})
        << "\"";
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb.png";
    EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", png}), 0) << png;
    // Signed on with the list shown, kesto shows no page: it runs no browser (its ads never
    // show, its web tab has not been opened).
    if (win::test::ChromiumPresent()) {
        std::string helpers;
        for (const win::test::TreeProcess& child : win::test::DescendantsOf(pid_t(pid)))
            helpers += " " + child.name + "(" + std::to_string(child.pid) + ")";
        EXPECT_EQ(helpers, "") << "kesto runs processes with no page shown";
    }

    // Options on the menu bar by the mouse, then Preferences by its key; Escape closes the sheet
    // unchanged.
    const std::string titled = win::test::MappedWindowTitled(pid_t(pid), "joe@buddy - Raruviz Buddy List");
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(titled);
    ASSERT_TRUE(frameAt);
    const size_t windowsBefore = win::test::MappedWindowsOf(pid_t(pid)).size();
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 104, frameAt->y + 30));
    EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowsOf(pid_t(pid)).size() > windowsBefore; }))
        << "the Options menu opens";
    ASSERT_TRUE(win::test::TypeKeys("", {"p"}));
    std::string preferences;
    EXPECT_TRUE(WaitUntil([&] {
        return !(preferences = win::test::MappedWindowTitled(pid_t(pid), "Preferences")).empty();
    })) << win::test::ReadWholeFile(trace);
    if (!preferences.empty()) {
        const std::string preferencesPng = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-preferences.png";
        EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", preferencesPng}),
                  0);
        ASSERT_TRUE(win::test::FocusWindow(preferences));
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
        EXPECT_TRUE(
            WaitUntil([&] { return win::test::MappedWindowTitled(pid_t(pid), "Preferences").empty(); }));
    }

    // Help, About... by the keyboard: the dialog opens centred over the frame as far as the screen
    // lets it, not at the frame's client corner against the screen's edge.
    std::string about;
    const auto aboutShown = [&] {
        return !(about = win::test::MappedWindowTitled(pid_t(pid), "About Raruviz Buddy List")).empty();
    };
    for (int attempt = 0; attempt < 3 && !aboutShown(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(titled));
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "F10", "h", "a"}));
        win::test::PollUntil(aboutShown, std::chrono::seconds(10));
    }
    ASSERT_FALSE(about.empty()) << win::test::ReadWholeFile(trace);
    const std::optional<win::test::NativeGeometry> aboutAt = win::test::GeometryOf(about);
    ASSERT_TRUE(aboutAt);
    const std::string aboutPng = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-about.png";
    EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", aboutPng}), 0);
    const int centredX =
        std::clamp(frameAt->x + (frameAt->width - aboutAt->width) / 2, 0, 800 - aboutAt->width);
    const int centredY =
        std::clamp(frameAt->y + (frameAt->height - aboutAt->height) / 2, 0, 600 - aboutAt->height);
    EXPECT_NEAR(aboutAt->x, centredX, 1) << "at " << aboutAt->x << "," << aboutAt->y;
    EXPECT_NEAR(aboutAt->y, centredY, 1) << "at " << aboutAt->x << "," << aboutAt->y;
    ASSERT_TRUE(win::test::FocusWindow(about));
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return !aboutShown(); }));

    End(pid_t(pid), kesto, trace);
}

// The Conference command on Ann, chosen from the keyboard: the invite dialog's Return opens a
// conference window on the display, which the buddy member Ann joins. Its screenshot is saved.
TEST_F(KestoXvfbTest, TheConferenceCommandOnAnnOpensAConferenceWindowOnTheDisplay)
{
    win::test::TempHome home{"kestoxvfbconf"};
    win::HANDLE kesto = nullptr;
    win::DWORD pid = 0;
    std::string invite;
    ASSERT_NO_FATAL_FAILURE(OpenInviteToAnn(home, kesto, pid, invite));
    const std::string trace = home.path() + "/kesto.trace";
    // Its Send button, a picture button at the bottom right corner, by the mouse.
    const std::optional<win::test::NativeGeometry> inviteAt = win::test::GeometryOf(invite);
    ASSERT_TRUE(inviteAt);
    ASSERT_TRUE(win::test::ClickAt(inviteAt->x + inviteAt->width - 39, inviteAt->y + inviteAt->height - 21));

    // The conference window shows, and Ann joins the conference at the server.
    const auto annJoined = [&] {
        const std::vector<std::string> names = places->model()->conferences().names();
        return names.size() == 1 && places->model()->conferences().members(names.front()).size() == 2;
    };
    const bool joined = WaitUntil(annJoined);
    if (!joined) {
        std::string listed;
        for (const std::string& name : places->model()->conferences().names())
            listed += "\"" + name +
                      "\": " + std::to_string(places->model()->conferences().members(name).size()) + "\n";
        win::test::RunProgram({"import", "-display", display, "-window", "root",
                               std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-conference-fail.png"});
        FAIL() << "conferences:\n" << listed << win::test::ReadWholeFile(trace);
    }
    const std::string title = places->model()->conferences().names().front();
    const std::string conference =
        win::test::MappedWindowTitled(pid_t(pid), title.substr(title.find('\n') + 1));
    EXPECT_FALSE(conference.empty()) << title;
    // Ann's entry in the people list, once kesto has drawn it, shows in the picture: her name's
    // letters in the list's text colour (or its selected one) inside the place kesto traced.
    const std::string drawn = "kesto: the conference drew Ann at ";
    ASSERT_TRUE(WaitUntil([&] { return win::test::ReadWholeFile(trace).find(drawn) != std::string::npos; }))
        << win::test::ReadWholeFile(trace);
    const std::optional<kestotest::TracedPlace> ann =
        kestotest::LastTracedPlace(win::test::ReadWholeFile(trace), drawn);
    ASSERT_TRUE(ann);
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-conference.png";
    const auto annShown = [&] {
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return false;
        const std::shared_ptr<win::gdi::Surface> shot = win::gdi::LoadPng(png);
        return shot && kestotest::ShowsColourIn(*shot, *ann, {0x2d11ff, 0x00cc00}); // the list's text colours
    };
    EXPECT_TRUE(WaitUntil(annShown)) << png << "\n" << win::test::ReadWholeFile(trace);

    End(pid_t(pid), kesto, trace);
}

// Escape on the invite dialog the Conference command opened closes it, as it closes kesto's other
// dialogs, and no conference starts.
TEST_F(KestoXvfbTest, EscapeClosesTheInviteToConferenceDialog)
{
    win::test::TempHome home{"kestoxvfbinviteesc"};
    win::HANDLE kesto = nullptr;
    win::DWORD pid = 0;
    std::string invite;
    ASSERT_NO_FATAL_FAILURE(OpenInviteToAnn(home, kesto, pid, invite));
    const std::string trace = home.path() + "/kesto.trace";
    win::test::RunProgram({"import", "-display", display, "-window", "root",
                           std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-invite-open.png"});
    ASSERT_TRUE(win::test::FocusWindow(invite));
    ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowTitled(pid_t(pid), "Invite to Conference").empty(); }))
        << "the invite dialog stays open after Escape\n"
        << win::test::ReadWholeFile(trace);
    win::test::RunProgram({"import", "-display", display, "-window", "root",
                           std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-invite-escaped.png"});
    EXPECT_TRUE(places->model()->conferences().names().empty());

    End(pid_t(pid), kesto, trace);
}

// Ann is signed on to the buddy list alone: her room is the buddy-list service's place. Her member
// information, from People, View Person Profile, offers Goto Room; clicked, it says she is in no
// chat room and leaves the dialog open, and no chat client starts for her place.
TEST_F(KestoXvfbTest, GotoRoomOnABuddyListMemberSaysSoAndTakesNoChatClientThere)
{
    places->model()->setAccount("runner@buddy", "pw");
    places->model()->setAccount("ann@buddy", "ann-pw");
    win::test::TempHome home{"kestoxvfbgoto"};
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                  "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n"
                                  "[Persons]\nrunner@buddy=runner.txt\n");
    home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
    const std::string annPassword = home.write("ann.pw", "ann-pw\n");
    ::chmod(annPassword.c_str(), 0600);
    ASSERT_TRUE(
        keepProgram(win::SpawnProcess({ZX_MEMBER, "--buddy", "--nickname", "Ann", "--port",
                                       std::to_string(server->port()), "--password-file", annPassword},
                                      home.path())));
    const std::string trace = home.path() + "/kesto.trace";
    win::DWORD pid = 0;
    win::HANDLE kesto = StartOnDisplay({ZX_KESTO, "127.0.0.1:runner@buddy;pw"}, home, display, trace, &pid);
    ASSERT_TRUE(kesto);
    ASSERT_TRUE(WaitUntil([&] {
        return win::test::ReadWholeFile(trace).find("kesto: status Ann is online") != std::string::npos;
    })) << win::test::ReadWholeFile(trace);
    std::string frame;
    ASSERT_TRUE(WaitUntil([&] {
        return !(frame = win::test::MappedWindowTitled(pid_t(pid), "runner@buddy - Raruviz Buddy List"))
                    .empty() ||
               !(frame = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List - runner@buddy"))
                    .empty();
    })) << win::test::ReadWholeFile(trace);

    // Down chooses the group, then Ann; People, View Person Profile by F10 and the letters.
    const auto infoWindow = [&] { return win::test::MappedWindowTitled(pid_t(pid), "ann@buddy's member info..."); };
    std::string info;
    for (int attempt = 0; attempt < 6 && info.empty(); ++attempt) {
        ASSERT_TRUE(win::test::FocusWindow(frame));
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "Escape", "Down", "F10", "p", "v"}));
        win::test::PollUntil([&] { return !(info = infoWindow()).empty(); }, std::chrono::seconds(5));
    }
    ASSERT_FALSE(info.empty()) << win::test::ReadWholeFile(trace);
    ASSERT_TRUE(win::test::FocusWindow(info));
    ASSERT_TRUE(win::test::TypeKeys("", {"alt+g"}));
    // The box, captioned with the program's name, stands over the dialog, which stays.
    std::string box;
    const bool said = WaitUntil([&] { return !(box = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List")).empty(); });
    win::test::RunProgram({"import", "-display", display, "-window", "root",
                           std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-goto-buddy-list-only.png"});
    EXPECT_TRUE(said) << "no box says Ann is in no chat room\n" << win::test::ReadWholeFile(trace);
    EXPECT_FALSE(infoWindow().empty()) << "the member information closed as if the chat client had gone there";
    for (const win::test::TreeProcess& p : win::test::DescendantsOf(pid_t(pid)))
        EXPECT_NE(p.name, "kivrooms") << "a chat client started for Ann's place";
    if (said) {
        ASSERT_TRUE(win::test::FocusWindow(box));
        ASSERT_TRUE(win::test::TypeKeys("", {"Return"}));
        EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List").empty(); }));
    }
    End(pid_t(pid), kesto, trace);
}

// The first click on the web tab starts Chromium, and kesto's window answers the member meanwhile:
// a stand-in first on kesto's PATH holds the real Chromium's start until the Options menu has opened
// and closed again. Then the tab shows its grey page: Connecting, or, as this server names no page
// for the tab, the page that says so.
TEST_F(KestoXvfbTest, TheWebTabShowsItsPageAndTheWindowAnswersWhileChromiumStarts)
{
    std::string chromium;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; chromium.empty() && std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/chromium").c_str(), X_OK) == 0)
            chromium = folder + "/chromium";
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    places->model()->setAccount("runner@buddy", "pw");

    win::test::TempHome home{"kestoxvfbweb"};
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                  "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n");
    home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
    // Waits for the test's word (a minute at most, so that nothing is left behind), then becomes
    // the real Chromium with the pipe kesto gave it.
    const std::string mayStart = home.path() + "/chromium-may-start";
    const std::string holder = home.write("bin/chromium", "#!/bin/sh\ni=0\n"
                                                          "while [ ! -e '" + mayStart + "' ] && [ $i -lt 1200 ]; do\n"
                                                          "    sleep 0.05; i=$((i + 1))\ndone\n"
                                                          "exec '" + chromium + "' \"$@\"\n");
    ASSERT_EQ(::chmod(holder.c_str(), 0755), 0);
    const std::string pathBefore = path ? path : "";
    ::setenv("PATH", (home.path() + "/bin:" + pathBefore).c_str(), 1);
    const std::string trace = home.path() + "/kesto.trace";
    win::DWORD pid = 0;
    win::HANDLE kesto = StartOnDisplay({ZX_KESTO, "127.0.0.1:runner@buddy;pw"}, home, display, trace, &pid);
    ::setenv("PATH", pathBefore.c_str(), 1);
    ASSERT_TRUE(kesto);
    std::string frame;
    ASSERT_TRUE(WaitUntil([&] {
        return !(frame = win::test::MappedWindowTitled(pid_t(pid), "runner@buddy - Raruviz Buddy List")).empty() ||
               !(frame = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List - runner@buddy")).empty();
    })) << win::test::ReadWholeFile(trace);
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);

    // The web tab, by the mouse: Chromium (the stand-in) is started.
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 98, frameAt->y + 86));
    ASSERT_TRUE(WaitUntil([&] { return !win::test::DescendantsOf(pid_t(pid)).empty(); }))
        << win::test::ReadWholeFile(trace);

    // While it starts, the Options menu opens by the mouse and closes by Escape. Chromium's own
    // time-out is 30 s: kesto waiting for it would open the menu only after that.
    const size_t windowsBefore = win::test::MappedWindowsOf(pid_t(pid)).size();
    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 104, frameAt->y + 30));
    const bool answered = win::test::PollUntil(
        [&] { return win::test::MappedWindowsOf(pid_t(pid)).size() > windowsBefore; }, std::chrono::seconds(15));
    EXPECT_TRUE(answered) << "the Options menu did not open while Chromium started\n"
                          << win::test::ReadWholeFile(trace);
    if (answered) {
        ASSERT_TRUE(win::test::TypeKeys("", {"Escape"}));
        EXPECT_TRUE(WaitUntil([&] { return win::test::MappedWindowsOf(pid_t(pid)).size() == windowsBefore; }));
    }
    home.write("chromium-may-start", "\n");

    // The grey page fills the tab's page once Chromium has made it.
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-web.png";
    const auto pageShown = [&] {
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return false;
        const std::shared_ptr<win::gdi::Surface> shot = win::gdi::LoadPng(png);
        if (!shot)
            return false;
        for (const int x : {25, 60})
            if (!shot->contains(frameAt->x + x, frameAt->y + 200) ||
                (shot->pixel(frameAt->x + x, frameAt->y + 200) & 0xffffff) != 0xe0e0e0)
                return false;
        return true;
    };
    EXPECT_TRUE(WaitUntil(pageShown)) << png << "\n" << win::test::ReadWholeFile(trace);

    End(pid_t(pid), kesto, trace);
}

// The server's sign-on value 1023 holds a note, no page, and value 1021 names the community's
// page: the web tab, clicked, shows that page (its green all over), not the Connecting page for
// the whole run.
TEST_F(KestoXvfbTest, TheWebTabShowsThePageTheServerNamesForIt)
{
    if (!win::test::HaveProgram("chromium"))
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    win::test::LocalHttpPeer pages;
    win::test::LocalHttpPeer::Answer page;
    page.contentType = "text/html";
    page.body = "<html><head><title>Community Center</title></head><body bgcolor=\"#A0D0A0\">"
                "<h3>Community Center</h3></body></html>";
    pages.Set("/community.htm", page);
    // The places hold the server: they go first.
    places.reset();
    server.reset();
    ASSERT_TRUE(zxtest::StartBuddyListServer(server, places, "127.0.0.1", 0, [&](zxserver::ServerConfig& config) {
        config.namedValues = {zxserver::NamedValue::Text(1023, "ignored 1023"),
                              zxserver::NamedValue::Text(1021, pages.Url("/community.htm"))};
    }));
    places->model()->setAccount("runner@buddy", "pw");
    win::test::TempHome home{"kestoxvfbpage"};
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                  "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n");
    home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
    const std::string trace = home.path() + "/kesto.trace";
    win::DWORD pid = 0;
    win::HANDLE kesto = StartOnDisplay({ZX_KESTO, "127.0.0.1:runner@buddy;pw"}, home, display, trace, &pid);
    ASSERT_TRUE(kesto);
    std::string frame;
    ASSERT_TRUE(WaitUntil([&] {
        return !(frame = win::test::MappedWindowTitled(pid_t(pid), "runner@buddy - Raruviz Buddy List")).empty() ||
               !(frame = win::test::MappedWindowTitled(pid_t(pid), "Raruviz Buddy List - runner@buddy")).empty();
    })) << win::test::ReadWholeFile(trace);
    const std::optional<win::test::NativeGeometry> frameAt = win::test::GeometryOf(frame);
    ASSERT_TRUE(frameAt);

    ASSERT_TRUE(win::test::ClickAt(frameAt->x + 98, frameAt->y + 86));
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-web-page.png";
    const auto pageShown = [&] {
        if (win::test::RunProgram({"import", "-display", display, "-window", "root", png}) != 0)
            return false;
        const std::shared_ptr<win::gdi::Surface> shot = win::gdi::LoadPng(png);
        if (!shot)
            return false;
        for (const int x : {25, 60})
            if (!shot->contains(frameAt->x + x, frameAt->y + 200) ||
                (shot->pixel(frameAt->x + x, frameAt->y + 200) & 0xffffff) != 0xa0d0a0)
                return false;
        return true;
    };
    EXPECT_TRUE(WaitUntil(pageShown)) << png << "\n" << win::test::ReadWholeFile(trace);
    EXPECT_GE(pages.RequestCount("/community.htm"), 1u);

    End(pid_t(pid), kesto, trace);
}

} // namespace
