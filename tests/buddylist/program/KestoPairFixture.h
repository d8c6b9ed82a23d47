#pragma once

// Two kesto programs on one test server: A as kesto's objects in the test's process on the headless
// presenter, B a kesto child program with its own home, rendezvous folder and trace, both homes
// seeded by the run's own scripts. What the windows do not show is read from the test server's
// records, the programs' traces and files, never through hooks in the program.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/dialogs/CAwayNoticeDlg.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/messages/CSendMessageDlg.h"
#include "buddylist/panel/CBuddyPanel.h"
#include "buddylist/program/KestoMessenger.h"
#include "buddylist/program/KestoProgram.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/base/Kernel.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/media/WavReader.h"
#include "platform/profile/Profile.h"
#include "server/wire/HexText.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/PollUntil.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/xvfb/NativeWindows.h"
#include "testing/xvfb/XvfbServer.h"
#include "tests/buddylist/program/AnnConversation.h"
#include "tests/buddylist/program/RunHomeSeed.h"
#include "tests/buddylist/WindowPixel.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kesto_end_to_end {

// Not 127.0.0.1, which the programs take for the edition's default server.
constexpr const char* kAddress = "127.0.0.5";
constexpr const char* kMemberA = "runner@buddy";
constexpr const char* kMemberB = "partner@buddy";
// The members as the run seeds them and they sign on: written with their capitals, which the
// server's lower-case names above do not keep.
constexpr const char* kWrittenA = "Runner@buddy";
constexpr const char* kWrittenB = "Partner@buddy";

// Bytes as the server's hex log writes them.
inline std::string Hex(const std::string& bytes)
{
    return zxserver::hexText(bytes);
}

using kestotest::Count;

class KestoEndToEndTest : public win::test::ProgramsFixture
{
protected:
    KestoEndToEndTest() : ProgramsFixture("kestoe2e") {}

    void SetUp() override
    {
        ProgramsFixture::SetUp();
        ::setenv("ZX_HEADLESS", "1", 1);
        ::setenv("ZX_TRACE", traceA().c_str(), 1);
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
        win::SetDialogScript([this](const win::DialogShown& d) {
            boxes.push_back(d.caption);
            d.end(win::IDCANCEL);
        });
        ::mkdir(runtimeB().c_str(), 0700);
    }

    void TearDown() override
    {
        if (a)
            a->App().ExitInstance();
        a.reset();
        win::SetMessageBoxScript(nullptr);
        win::SetDialogScript(nullptr);
        ProgramsFixture::TearDown();
        ::unsetenv("ZX_TRACE");
    }

    std::string traceA() const { return home.path() + "/kesto.trace"; }
    std::string homeB() const { return second.path(); }
    std::string runtimeB() const { return homeB() + "/runtime"; }
    std::string traceB() const { return homeB() + "/kesto.trace"; }

    // Both homes seeded for the server's port.
    void SeedBoth(const std::string& port)
    {
        ASSERT_NO_FATAL_FAILURE(Seed(home, kWrittenA, "Partner", port));
        ASSERT_NO_FATAL_FAILURE(Seed(second, kWrittenB, "Runner", port));
    }

    // The home as scripts/run seeds it for the member, with Ann, Mira and the other member on the
    // list, and the server's port in place of the default one.
    void Seed(const win::test::TempFolder& folder, const std::string& member, const std::string& other,
              const std::string& port)
    {
        const std::string& where = folder.path();
        const std::string otherMember = other == "Partner" ? kMemberB : kMemberA;
        ASSERT_EQ(kestotest::RunSeedCommands(
                      "prepare_kesto_home '" + kestotest::ProgramFolder() + "' '" + where + "' " + kAddress +
                          " " + member + " 'Ann ann@buddy' 'Mira mira' '" + other + " " + otherMember + "'",
                      {"ZX_HOME=" + where}),
                  0);
        folder.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + port + "\n");
    }

    // A's messages are handled on this thread while it waits.
    static bool Until(const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(60))
    {
        return win::test::PollUntil(
            [&] {
                win::test::PumpPending();
                return done();
            },
            bound);
    }

    void StartA()
    {
        a = std::make_unique<KestoProgram>(1, argvA);
        a->App().SetCommandLine(1, argvA);
        ASSERT_TRUE(a->App().InitInstance());
    }
    bool AShowsOnline(const std::string& member)
    {
        CBuddyManager* manager = a->Panel().Manager();
        return manager && manager->IsMemberOnline(member);
    }

    win::HANDLE StartB()
    {
        return keepProgram(win::SpawnProcess(
            {"env", "ZX_HOME=" + homeB(), "XDG_RUNTIME_DIR=" + runtimeB(), "ZX_TRACE=" + traceB(), ZX_KESTO},
            homeB(), &pidB));
    }
    // Ended as the run ends it.
    void EndB(win::HANDLE b)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(pidB), SIGTERM), 0);
        ASSERT_TRUE(Until([&] { return win::WaitForSingleObject(b, 0) == win::WAIT_OBJECT_0; }));
        win::DWORD code = 99;
        win::GetExitCodeProcess(b, &code);
        EXPECT_EQ(code, 0u) << win::test::ReadWholeFile(traceB());
    }
    // B's saved presence mode, set before B starts.
    void SetInvisibleB(int mode)
    {
        std::istringstream lines(win::test::ReadWholeFile(homeB() + "/kesto/partner.txt"));
        std::string text;
        bool settings = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Invisible=", 0) == 0)
                continue;
            text += line + "\n";
            if (line == "[Settings]") {
                text += "Invisible=" + std::to_string(mode) + "\n";
                settings = true;
            }
        }
        ASSERT_TRUE(settings) << text;
        second.write("kesto/partner.txt", text);
    }

    // B's conversation windows alert with the message sound, played once per line shown (B's
    // sounds go to the null device, which traces the size of each clip's samples).
    size_t LinesShownByB()
    {
        static const std::string played = [] {
            const std::string wav = win::test::ReadWholeFile(
                (std::filesystem::path(ZX_KESTO).parent_path() / "ImAlert.wav").string());
            const win::media::WavClip clip =
                win::media::ReadWav({reinterpret_cast<const win::BYTE*>(wav.data()), wav.size()});
            return "media: playing a WAV clip of " + std::to_string(clip.data.size()) + " bytes";
        }();
        return Count(win::test::ReadWholeFile(traceB()), played);
    }

    // The buddy-list server with every frame logged.
    void StartLoggedServer()
    {
        ASSERT_TRUE(
            zxtest::StartBuddyListServer(server, places, kAddress, 0, [this](zxserver::ServerConfig& config) {
                config.hexLog = true;
                config.logSink = [this](const std::string& line) {
                    std::lock_guard<std::mutex> lock(framesLock);
                    frames.push_back(line);
                };
            }));
    }
    // The logged frames going that way ("<-" received, "->" sent) holding all the byte runs.
    size_t Frames(const char* direction, const std::vector<std::string>& runs)
    {
        const std::string way = std::string(" ") + direction + " ";
        std::lock_guard<std::mutex> lock(framesLock);
        size_t n = 0;
        for (const std::string& line : frames) {
            bool all = line.find(way) != std::string::npos;
            for (const std::string& run : runs)
                all = all && line.find(Hex(run)) != std::string::npos;
            n += all;
        }
        return n;
    }

    // The logged server with A and B started (b: B's process), signed on and seeing each other.
    void StartBothOnLoggedServer(win::HANDLE& b)
    {
        ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
        ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
        ASSERT_NO_FATAL_FAILURE(StartA());
        b = StartB();
        ASSERT_TRUE(b);
        ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());
    }

    CIMManager& MessengerOfA() { return a->App().Messenger()->Messenger().Manager(); }
    // A's Send Message window to B, opened as the member opens it: a double click on B's row.
    CSendMessageDlg* OpenSendToB() { return kestotest::OpenSendMessageTo(*a, kMemberB); }
    static void Send(CSendMessageDlg& window, const std::string& text)
    {
        window.SetDlgItemText(CSendMessageDlg::kMessage, text.c_str());
        window.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CSendMessageDlg::kSend, win::BN_CLICKED), 0);
    }

    // The chat client's sign-on hand-over to A (fakebuddylist --client): community, member and
    // password on its standard input, never on a command line. True when it was sent.
    bool HandOverSignOnToA(const std::string& member, const std::string& password)
    {
        int input[2];
        if (::pipe(input) != 0)
            return false;
        win::HANDLE client = keepProgram(win::SpawnProcessWithDescriptors(
            {ZX_FAKE_BUDDYLIST, "--client"}, {{input[0], 0}, {STDERR_FILENO, 2}}));
        ::close(input[0]);
        const std::string text = std::string(kAddress) + "\n" + member + "\n" + password + "\n";
        const bool written = ::write(input[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(input[1]);
        if (!client || !written ||
            !Until([&] { return win::WaitForSingleObject(client, 0) == win::WAIT_OBJECT_0; }))
            return false;
        win::DWORD code = 99;
        win::GetExitCodeProcess(client, &code);
        return code == 0;
    }

    // The full states the member has sent the service so far.
    size_t StatesFrom(const std::string& member) const
    {
        size_t n = 0;
        for (const auto& r : places->model()->serviceRequests())
            n += r.member == member && r.kind == 'S';
        return n;
    }
    // Both signed on and each seeing the other online (B for the times-th time).
    void BothSeeEachOther(size_t times = 1)
    {
        ASSERT_TRUE(Until([&] { return AShowsOnline(kMemberB); })) << win::test::ReadWholeFile(traceA());
        EXPECT_TRUE(Until([&] {
            return Count(win::test::ReadWholeFile(traceB()), "kesto: status Runner is online") >= times;
        })) << win::test::ReadWholeFile(traceB());
        if (places) {
            EXPECT_TRUE(places->model()->buddyList().seen(kMemberA, kMemberB));
            EXPECT_TRUE(places->model()->buddyList().seen(kMemberB, kMemberA));
        }
    }

    win::test::TempHome home{"kestotwoa"};
    win::test::TempFolder second{"kestotwob"};
    char nameA[6] = "kesto";
    char* argvA[2] = {nameA, nullptr};
    std::unique_ptr<KestoProgram> a;
    win::DWORD pidB = 0;
    std::vector<std::string> boxes;
    // Before the server, which logs to them until it ends.
    std::mutex framesLock;
    std::vector<std::string> frames;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
};

// B on a private X server with its SDL2 windows; A stays headless.
class KestoBOnDisplayTest : public KestoEndToEndTest
{
protected:
    // B's X server, once the tools that drive it are there (the test is skipped without them).
    // A's alerts go to the null device: with a display the sound library would open a
    // session-bus connection that it keeps for the life of the process.
    void StartDisplay(std::string& display)
    {
        if (const std::string missing = win::test::MissingDisplayTools(); !missing.empty())
            GTEST_SKIP() << missing;
        std::string why;
        display = xvfb.start(800, 600, why);
        ASSERT_FALSE(display.empty()) << why;
        ::setenv("ZX_AUDIO", "null", 1);
    }
    // The logged server, A, and B on the display, each seeing the other; B's handle in b.
    void StartBothOnDisplay(const std::string& display, win::HANDLE& b)
    {
        ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
        ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
        ASSERT_NO_FATAL_FAILURE(StartA());
        b = StartBOnDisplay(display);
        ASSERT_TRUE(b);
        // For xdotool; A stays headless.
        ::setenv("DISPLAY", display.c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());
    }
    win::HANDLE StartBOnDisplay(const std::string& display)
    {
        return keepProgram(win::SpawnProcess(
            {"env", "-u", "ZX_HEADLESS", "ZX_HOME=" + homeB(), "XDG_RUNTIME_DIR=" + runtimeB(),
             "ZX_TRACE=" + traceB(), "DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
             "ASAN_OPTIONS=" + win::test::DisplayProgramAsanOptions(), ZX_KESTO},
            homeB(), &pidB));
    }
    std::string FrameOfB() const
    {
        std::string frame = win::test::MappedWindowTitled(pid_t(pidB), "Partner@buddy - Raruviz Buddy List");
        return frame.empty()
                   ? win::test::MappedWindowTitled(pid_t(pidB), "Raruviz Buddy List - Partner@buddy")
                   : frame;
    }

    win::test::XvfbServer xvfb;
};

} // namespace kesto_end_to_end
