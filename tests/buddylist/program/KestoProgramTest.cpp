// The program kesto as it starts: another process reads its process list entry, a second start
// restores the first copy and ends, and the chat client's stand-in hands over the password of a
// start line that left it out (fakebuddylist --client) while kesto signs on to the test server.
// Started as scripts/run starts it, kesto signs on by itself from the seeded settings and secret,
// sees the buddy member Ann online and saves on close without writing its password anywhere.
// The programs meet in a rendezvous folder of the test's own and run on the real clock.

#include "buddylist/ads/CAdBannerWnd.h"
#include "buddylist/dialogs/CAlertsPage.h"
#include "platform/controls/PropertySheet.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/frame/KestoWidgetHost.h"
#include "buddylist/messages/CConversationWnd.h"
#include "buddylist/messages/CIMDlg.h"
#include "buddylist/messages/CSendMessageDlg.h"
#include "buddylist/frame/FrameCommandRules.h"
#include "buddylist/panel/CBuddyPanel.h"
#include "buddylist/program/KestoMessenger.h"
#include "buddylist/program/KestoProgram.h"
#include "buddylist/conference/windows/CConfWnd.h"
#include "buddylist/conference/windows/CInviteToConfDlg.h"
#include "buddylist/conference/windows/FrameConferences.h"
#include "buddylist/program/ProgramConferences.h"
#include "buddylist/program/ProgramMessageWindowHost.h"
#include "platform/controls/MessageBox.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/shell/Shell.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "widgets/CNameBubble.h"
#include "widgets/IWidgetHost.h"
#include "platform/base/Kernel.h"
#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "platform/ipc/ChannelSocket.h"
#include "platform/base/Trace.h"
#include "platform/ipc/Ipc.h"
#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "platform/profile/Profile.h"
#include "server/place/BroadcastRecord.h"
#include "platform/shell/TrayIcon.h"
#include "platform/framework/CWinApp.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/Deadline.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/PollUntil.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/ads/BannerPainting.h"
#include "tests/buddylist/program/AnnConversation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KestoProgramTest : public win::test::ProgramsFixture
{
protected:
    KestoProgramTest() : ProgramsFixture("kestoprograms") {}
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        ::setenv("ZX_HEADLESS", "1", 1);
        ::setenv("ZX_TRACE", (home.path() + "/kesto.trace").c_str(), 1);
    }
    void TearDown() override
    {
        // Gone before the servers and the home it signed on with.
        runner.reset();
        win::SetDialogScript(nullptr);
        win::SetMessageBoxScript(nullptr);
        ProgramsFixture::TearDown();
        ::unsetenv("ZX_TRACE");
    }
    // kesto made in this process from a start line (blanked in place as the program does), every
    // dialog it opens cancelled and its boxes answered OK and kept.
    std::unique_ptr<KestoProgram> InProcess(const std::string& startLine)
    {
        m_startLine = startLine;
        m_argv = {m_programName.data(), m_startLine.data(), nullptr};
        auto program = std::make_unique<KestoProgram>(2, m_argv.data());
        program->App().SetCommandLine(2, m_argv.data());
        CancelDialogs();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
        return program;
    }
    // Waits up to 30 s (stretched by the deadline factor) while this thread handles the program's
    // messages.
    static bool Until(const std::function<bool()>& done)
    {
        return win::test::PollUntil(
            [&] {
                win::test::PumpPending();
                return done();
            },
            std::chrono::seconds(30));
    }
    // Every dialog the program in this process opens is cancelled, its caption kept in dialogs.
    void CancelDialogs()
    {
        win::SetDialogScript([this](const win::DialogShown& d) {
            dialogs.push_back(d.caption);
            d.end(win::IDCANCEL);
        });
    }
    win::HANDLE Start(std::vector<std::string> args, win::DWORD* pid = nullptr)
    {
        args.insert(args.begin(), ZX_KESTO);
        return keepProgram(win::SpawnProcess(args, home.path(), pid));
    }
    // The window the program published, waited for while this thread handles its messages.
    win::HWND WindowOf(win::DWORD pid)
    {
        win::HWND window = nullptr;
        win::test::PollUntil(
            [&] {
                if ((window = win::FindProgramWindowOfProcess(pid)))
                    return true;
                win::test::PumpPending();
                return false;
            },
            std::chrono::seconds(15));
        return window;
    }
    bool Ended(win::HANDLE process)
    {
        return win::test::PollUntil(
            [&] {
                win::test::PumpPending();
                return win::WaitForSingleObject(process, 50) == win::WAIT_OBJECT_0;
            },
            std::chrono::seconds(15), std::chrono::milliseconds(0));
    }

    // The test server with the buddy-list service, its port in the home's TMBLDEBUG.INI.
    void StartBuddyServer()
    {
        ASSERT_TRUE(zxtest::StartBuddyListServer(server, places));
        home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    }

    // kesto in this process, its start line signing joe on at the buddy-list server, every dialog
    // cancelled; the arguments live as long as the test (the password is blanked in place).
    void StartJoesProgram()
    {
        ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
        places->model()->setAccount("joe@buddy", "pw");
        joes = std::make_unique<KestoProgram>(2, joesArgv);
        joes->App().SetCommandLine(2, joesArgv);
        CancelDialogs();
    }

    // The run's member runner signed on by kesto in this process, with the buddy member Ann (her
    // conference settings on: the invite dialog opens for the Conference command) online on his
    // list.
    void StartRunnerWithAnn()
    {
        ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
        places->model()->setAccount("runner@buddy", "pw");
        places->model()->setAccount("ann@buddy", "ann-pw");
        const std::string ini =
            home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                          "[Settings]\nShowSignOn=0\n[Users]\nrunner@buddy=runner.dat\n"
                                          "[Persons]\nrunner@buddy=runner.txt\n");
        ::chmod(ini.c_str(), 0600);
        const std::string person = home.write("kesto/runner.txt", "[Messages]\nShowInviteMsg=1\n");
        ::chmod(person.c_str(), 0600);
        home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
        ASSERT_TRUE(keepProgram(kestotest::StartAnn(home, "127.0.0.1", server->port(), "ann-pw")));
        runner = InProcess("127.0.0.1:runner@buddy;pw");
        ASSERT_TRUE(runner->App().InitInstance());
        CMainFrame* frame = runner->App().Frame();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(runner->App().Messenger());
        ASSERT_TRUE(runner->App().Conferences());
        CFrameBuddyManager& buddies = frame->GetBuddyManager();
        ASSERT_TRUE(Until([&] {
            return frame->IsServiceUp() && buddies.GetNumber("ann@buddy") != 0 &&
                   runner->App().Conferences()->Client().IsServiceUp();
        })) << ReadFile(home.path() + "/kesto.trace");
        ASSERT_TRUE(buddies.GetRoot().FindByMember("ann@buddy", CBuddyNode::PersonKind));
    }
    static bool HasLine(CIMDlg& window, const std::string& part)
    {
        const std::vector<std::string> lines = kestotest::ShownLines(window);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    win::test::TempHome home{"kestohome"};
    char joesName[6] = "kesto";
    char joesLine[23] = "127.0.0.1:joe@buddy;pw";
    char* joesArgv[3] = {joesName, joesLine, nullptr};
    std::unique_ptr<KestoProgram> joes;
    std::unique_ptr<KestoProgram> runner;
    std::vector<std::string> dialogs;
    std::vector<std::string> boxes;
    std::string m_programName = "kesto";
    std::string m_startLine;
    std::vector<char*> m_argv;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
};

TEST_F(KestoProgramTest, TheStartLinesPasswordLeavesTheProcessListAtOnce)
{
    win::DWORD pid = 0;
    ASSERT_TRUE(Start({"127.0.0.1:joe;s3cr;t:x"}, &pid));
    ASSERT_TRUE(WindowOf(pid));
    const std::string listed = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
    EXPECT_NE(listed.find("127.0.0.1:joe;"), std::string::npos);
    EXPECT_EQ(listed.find("s3cr"), std::string::npos);
    EXPECT_EQ(listed.find("t:x"), std::string::npos);
    EXPECT_EQ(ReadFile(home.path() + "/kesto.trace").find("s3cr"), std::string::npos);
}

// Read the moment kesto says it took the password out, before it has done anything else: the
// process list shows the mark, and the warning tells where the password belongs.
TEST_F(KestoProgramTest, TheStartLinesPasswordIsOutOfTheProcessListBeforeAnythingElseRuns)
{
    int errors[2];
    ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    win::DWORD pid = 0;
    ASSERT_TRUE(keepProgram(win::SpawnProcessWithDescriptors({ZX_KESTO, "127.0.0.1:joe;s3cr;t:x"},
                                                             {{nothing, 0}, {nothing, 1}, {errors[1], 2}}, &pid)));
    ::close(errors[1]);
    ::close(nothing);
    std::string said;
    std::string listed;
    pollfd wait{errors[0], POLLIN, 0};
    while (said.find('\n') == std::string::npos && ::poll(&wait, 1, win::test::ScaledMs(30000)) == 1) {
        char chunk[512];
        const ssize_t n = ::read(errors[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        if (listed.empty())
            listed = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
        said.append(chunk, size_t(n));
    }
    ::close(errors[0]);
    EXPECT_EQ(said.substr(0, said.find('\n')),
              "kesto: a password on the command line can be read by every user of this machine; it belongs on "
              "standard input (--password-stdin), in the chat client's hand-over or in the secret store");
    EXPECT_EQ(listed, std::string(ZX_KESTO) + '\0' + "127.0.0.1:joe;*" + std::string(7, '\0') + '\0');
}

// Started with DISPLAY naming an X server that does not answer, kesto says which display it could
// not open and runs on headless, its frame published as without a display.
// A password given on standard input signs the start line's member on, and never stands in the
// process list nor in the trace.
TEST_F(KestoProgramTest, APasswordOnStandardInputSignsOnAndNeverShowsInTheProcessList)
{
    const std::string password = "s3cr;t:x";
    ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
    places->model()->setAccount("joe@buddy", password);
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    win::DWORD pid = 0;
    ASSERT_TRUE(keepProgram(win::SpawnProcessWithDescriptors({ZX_KESTO, "--password-stdin", "127.0.0.1:joe@buddy"},
                                                             {{input[0], 0}, {STDERR_FILENO, 2}}, &pid)));
    ::close(input[0]);
    const std::string line = password + "\n";
    ASSERT_EQ(::write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::close(input[1]);
    const auto stateSent = [&] {
        for (const auto& r : places->model()->serviceRequests())
            if (r.member == "joe@buddy" && r.kind == 'S')
                return true;
        return false;
    };
    ASSERT_TRUE(server->waitFor(stateSent, 20000)) << ReadFile(home.path() + "/kesto.trace");
    EXPECT_EQ(ReadFile("/proc/" + std::to_string(pid) + "/cmdline"),
              std::string(ZX_KESTO) + '\0' + "--password-stdin" + '\0' + "127.0.0.1:joe@buddy" + '\0');
    EXPECT_EQ(ReadFile(home.path() + "/kesto.trace").find("s3cr"), std::string::npos);
}

TEST_F(KestoProgramTest, AnUnansweredDisplayIsNamedAndKestoRunsHeadless)
{
    struct Variable
    {
        const char* name;
        const char* value; // null: unset
    };
    const Variable display[] = {{"ZX_HEADLESS", nullptr},
                                {"WAYLAND_DISPLAY", nullptr},
                                {"DISPLAY", ":99999"},
                                {"SDL_VIDEODRIVER", "x11"}};
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const Variable& v : display) {
        const char* old = std::getenv(v.name);
        before.emplace_back(v.name, old ? std::optional<std::string>(old) : std::nullopt);
        if (v.value)
            ::setenv(v.name, v.value, 1);
        else
            ::unsetenv(v.name);
    }
    win::DWORD pid = 0;
    const win::HANDLE program = Start({}, &pid);
    for (const auto& [name, value] : before) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ASSERT_TRUE(program);
    EXPECT_TRUE(WindowOf(pid)) << ReadFile(home.path() + "/kesto.trace");
    EXPECT_NE(ReadFile(home.path() + "/kesto.trace").find("kesto: cannot open the display :99999 ("),
              std::string::npos)
        << ReadFile(home.path() + "/kesto.trace");
}

TEST_F(KestoProgramTest, ASecondStartRestoresTheFirstAndEndsWithoutAFrame)
{
    char name[] = "kesto";
    char* argv[] = {name, nullptr};
    KestoProgram first(1, argv);
    first.App().SetCommandLine(1, argv);
    // Nothing is saved: the first copy opens Sign In, which the member cancels.
    CancelDialogs();
    ASSERT_TRUE(first.App().InitInstance());
    CMainFrame* frame = first.App().Frame();
    ASSERT_TRUE(frame);
    for (int hidden : {win::SW_HIDE, win::SW_MINIMIZE}) {
        SCOPED_TRACE(hidden);
        frame->ShowWindow(hidden);
        win::DWORD pid = 0;
        win::HANDLE second = Start({}, &pid);
        ASSERT_TRUE(second);
        ASSERT_TRUE(Ended(second));
        // The request may still be on its way to this thread.
        win::test::PollUntil(
            [&] {
                win::test::PumpPending();
                return frame->IsWindowVisible() && !frame->IsIconic();
            },
            std::chrono::seconds(10), std::chrono::milliseconds(20));
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_FALSE(frame->IsIconic());
        EXPECT_EQ(win::FindProgramWindowOfProcess(pid), nullptr);
    }
    first.App().ExitInstance();
    EXPECT_EQ(dialogs, std::vector<std::string>{"Sign In"});
}

// A message window made while kesto runs alerts through the program: the message sound of
// kesto's settings from kesto's folder on the audio device, and the tray icon's blink. An
// outgoing line alerts nobody.
TEST_F(KestoProgramTest, AnIncomingLineInAMessageWindowPlaysTheAlertSoundAndAsksForTheBlink)
{
    const win::media::PcmFormat format{8000, 1, 8};
    const std::vector<win::BYTE> samples(400, 0x60);
    const std::vector<win::BYTE> wav = win::media::MakeWavImage(format, samples);
    const std::string ini = home.write("kesto/kesto.ini",
                                       "[Settings]\nBeepIM=1\n[Alerts]\nMessageAlertFile=Knock.wav\nBlinkOnMessage=1\n");
    ::chmod(ini.c_str(), 0600);
    home.write("kesto/Knock.wav", std::string(wav.begin(), wav.end()));
    win::media::UseNullAudio();
    std::mutex tracing;
    std::vector<std::string> traced;
    win::trace::SetCallback([&](std::string_view line) {
        std::lock_guard<std::mutex> guard(tracing);
        traced.emplace_back(line);
    });

    // The icons the notification area is given, as a host shows them.
    std::vector<win::HICON> trayIcons;
    win::SetShellTrayHook([&](win::DWORD message, const win::NOTIFYICONDATA& data) {
        std::lock_guard<std::mutex> guard(tracing);
        if (message != win::NIM_DELETE)
            trayIcons.push_back(data.hIcon);
        return TRUE;
    });

    char name[] = "kesto";
    char* argv[] = {name, nullptr};
    KestoProgram program(1, argv);
    program.App().SetCommandLine(1, argv);
    win::SetDialogScript([](const win::DialogShown& d) { d.end(win::IDCANCEL); }); // Sign In
    ASSERT_TRUE(program.App().InitInstance());
    struct : IMessageSender
    {
        void Send(win::DWORD, int, const std::string&) override {}
    } sender;
    ASSERT_NE(program.App().GetMessageWindowHost(), nullptr);
    CIMDlg window(*program.App().GetMessageWindowHost());
    ASSERT_TRUE(window.Create(4711, "Chat Room", sender, program.App().Frame()));

    window.AddMessage("Ann", "out", true);
    win::test::PumpPending();
    EXPECT_TRUE(win::media::NullPlaybacks().empty());
    window.AddMessage("Ann", "knock knock", false);
    EXPECT_TRUE(win::test::PollUntil(
        [&] {
            const std::vector<win::media::NullPlayback> played = win::media::NullPlaybacks();
            return played.size() == 1 && played[0].pcm == samples;
        },
        std::chrono::seconds(5)));
    const win::HICON blinking = win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(161));
    EXPECT_TRUE(win::test::PollUntil(
        [&] {
            win::test::PumpPending();
            std::lock_guard<std::mutex> guard(tracing);
            return std::find(trayIcons.begin(), trayIcons.end(), blinking) != trayIcons.end();
        },
        std::chrono::seconds(5)));

    window.Close();
    program.App().ExitInstance();
    win::SetDialogScript(nullptr);
    win::trace::ResetToEnvironment();
    win::SetShellTrayHook(nullptr);
    win::media::ClipChannel::instance().stop();
    win::media::UseDefaultAudio();
}

// The shared controls find their host through a process-wide link: once kesto's frame is made it
// answers with the frame's host, not the default a control's own test lives on.
TEST_F(KestoProgramTest, TheControlsHostIsTheFramesOnceKestoRuns)
{
    char name[] = "kesto";
    char* argv[] = {name, nullptr};
    KestoProgram program(1, argv);
    program.App().SetCommandLine(1, argv);
    win::SetDialogScript([](const win::DialogShown& d) { d.end(win::IDCANCEL); }); // Sign In
    ASSERT_TRUE(program.App().InitInstance());
    EXPECT_NE(dynamic_cast<KestoWidgetHost*>(&WidgetHost()), nullptr);
    program.App().ExitInstance();
    win::SetDialogScript(nullptr);
}

TEST_F(KestoProgramTest, TheChatClientsHandoversSignOnTheStartLinesMemberAndAddAPerson)
{
    ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
    places->model()->setAccount("joe@buddy", "pw");

    win::DWORD pid = 0;
    ASSERT_TRUE(Start({"127.0.0.1:joe@buddy"}, &pid));
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    win::HANDLE client = keepProgram(win::SpawnProcessWithDescriptors(
        {ZX_FAKE_BUDDYLIST, "--client", "", "Ann"}, {{input[0], 0}, {STDERR_FILENO, 2}}));
    ::close(input[0]);
    const std::string text = "127.0.0.1\njoe@buddy\npw\n";
    ASSERT_EQ(::write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(input[1]);
    ASSERT_TRUE(client);
    // Signed on, in the buddy place, and the full state sent.
    const auto stateSent = [&] {
        for (const auto& r : places->model()->serviceRequests())
            if (r.member == "joe@buddy" && r.kind == 'S')
                return true;
        return false;
    };
    ASSERT_TRUE(server->waitFor(stateSent, 20000))
        << ReadFile(home.path() + "/kesto.trace");
    win::DWORD code = 99;
    ASSERT_TRUE(Ended(client));
    win::GetExitCodeProcess(client, &code);
    EXPECT_EQ(code, 0u) << "codes 1 and 2 were taken";
    // Ann reached the panel, whose Add sheet opens for her once the hand-over has been answered.
    EXPECT_TRUE(win::test::PollUntil(
        [&] { return ReadFile(home.path() + "/kesto.trace").find("kesto: add Ann") != std::string::npos; },
        std::chrono::seconds(10)));
    const std::string trace = ReadFile(home.path() + "/kesto.trace");
    EXPECT_EQ(trace.find("SignOnSwitch"), std::string::npos) << trace;
    // The empty name changed nothing.
    EXPECT_EQ(trace.find("kesto: add \n"), std::string::npos) << trace;
    EXPECT_EQ(ReadFile("/proc/" + std::to_string(pid) + "/cmdline").find("pw"), std::string::npos);
}

// kesto run as nobody, meeting its peers in nobody's rendezvous folder: a hand-over from root
// (another uid) is refused before anything is read, one from nobody's own chat client is taken,
// and root's own start does not take nobody's copy for a running one.
TEST_F(KestoProgramTest, AnotherUidsHandoverIsRefusedAndItsCopyIsNotTakenForOurs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a program of another uid needs root";
    constexpr uid_t kNobody = 65534;
    // A build in a folder only its owner may enter (a fresh clone in a private temporary folder)
    // cannot be run by another uid.
    const std::string reach = std::string("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "
                                          "/usr/bin/test -x '") + ZX_KESTO + "'";
    if (std::system(reach.c_str()) != 0)
        GTEST_SKIP() << "nobody cannot run " << ZX_KESTO;
    ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
    places->model()->setAccount("joe@buddy", "pw");
    win::test::TempFolder theirs("kestonobodyrt");
    win::test::TempFolder nobodyHome("kestonobodyhome");
    for (const std::string& folder : {theirs.path(), nobodyHome.path()})
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    nobodyHome.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    const std::string trace = nobodyHome.path() + "/kesto.trace";
    const std::vector<std::string> asNobody = {"/usr/bin/setpriv",
                                               "--reuid=65534",
                                               "--regid=65534",
                                               "--clear-groups",
                                               "/usr/bin/env",
                                               "XDG_RUNTIME_DIR=" + theirs.path(),
                                               "ZX_HOME=" + nobodyHome.path(),
                                               "ZX_TRACE=" + trace};
    std::vector<std::string> kesto = asNobody;
    kesto.insert(kesto.end(), {ZX_KESTO, "127.0.0.1:joe@buddy"});
    win::DWORD pid = 0;
    ASSERT_TRUE(keepProgram(win::SpawnProcess(kesto, nobodyHome.path(), &pid)));
    // Waiting for the hand-over, listening in nobody's folder.
    const std::string socket = theirs.path() + "/vezivazod/" + std::to_string(pid) + ".sock";
    // Bounded for a sanitizer build on a busy machine, where the start takes seconds.
    ASSERT_TRUE(
        win::test::PollUntil([&] { return std::filesystem::exists(socket); }, std::chrono::seconds(30)))
        << ReadFile(trace);

    // Root, straight at the socket (its own folder checks would refuse nobody's folder): a
    // member to add, closed unread.
    win::ipc::ChannelSocket channel = win::ipc::ChannelSocket::ConnectPath(socket);
    ASSERT_TRUE(channel.valid());
    win::ipc::ChannelMessage send;
    send.kind = win::ipc::MessageKind::Send;
    send.window = 1;
    send.message = win::WM_COPYDATA;
    send.timeoutMs = 5000;
    send.copy = true;
    send.dwData = 2;
    send.data = std::vector<uint8_t>{'M', 'a', 'l', 'l', 'o', 'r', 'y', 0};
    channel.writeMessage(send, win::clock::NowMs() + win::test::Scaled(std::chrono::seconds(5)).count());
    win::ipc::ChannelMessage answer;
    EXPECT_EQ(channel.readMessage(answer,
                                  win::clock::NowMs() + win::test::Scaled(std::chrono::seconds(10)).count()),
              win::ipc::ChannelSocket::ReadResult::Closed);

    // nobody's chat client: the sign-on the start line left out, then a member to add.
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    std::vector<std::string> client = asNobody;
    client.insert(client.end(), {ZX_FAKE_BUDDYLIST, "--client", "Ann"});
    win::HANDLE chatClient =
        keepProgram(win::SpawnProcessWithDescriptors(client, {{input[0], 0}, {STDERR_FILENO, 2}}));
    ::close(input[0]);
    const std::string text = "127.0.0.1\njoe@buddy\npw\n";
    ASSERT_EQ(::write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(input[1]);
    ASSERT_TRUE(chatClient);
    ASSERT_TRUE(Ended(chatClient));
    win::DWORD code = 99;
    win::GetExitCodeProcess(chatClient, &code);
    EXPECT_EQ(code, 0u) << ReadFile(trace);
    EXPECT_TRUE(
        win::test::PollUntil([&] { return ReadFile(trace).find("kesto: add Ann") != std::string::npos; },
                             std::chrono::seconds(30)))
        << ReadFile(trace);
    EXPECT_EQ(ReadFile(trace).find("Mallory"), std::string::npos) << ReadFile(trace);

    // root's own start, pointed at nobody's folder, finds no copy to restore there (the folder is
    // not its own): it runs with a frame of its own instead of ending.
    const std::string rootTrace = home.path() + "/kesto.trace";
    ::setenv("XDG_RUNTIME_DIR", theirs.path().c_str(), 1);
    win::HANDLE second = Start({});
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(win::test::PollUntil(
        [&] { return ReadFile(rootTrace).find("kesto: status ") != std::string::npos; }, std::chrono::seconds(30)))
        << ReadFile(rootTrace);
    EXPECT_EQ(win::WaitForSingleObject(second, 0), win::WAIT_TIMEOUT) << "a second copy would have ended";
}

TEST_F(KestoProgramTest, TheRunsKestoSignsOnByItselfSeesAnnAndKeepsItsPasswordInTheSecretStore)
{
    const std::string password = "run-7f3a9c";
    ASSERT_NO_FATAL_FAILURE(StartBuddyServer());
    places->model()->setAccount("runner@buddy", password);
    places->model()->setAccount("ann@buddy", "ann-pw");
    const std::string port = std::to_string(server->port());

    // The home as scripts/run seeds it: a member who saved the password, and Ann on the list.
    const std::string ini =
        home.write("kesto/kesto.ini", "[SignOn]\nLastName=runner@buddy\nCommunity=127.0.0.1\n"
                                      "[Settings]\nShowSignOn=0\n"
                                      "[Users]\nrunner@buddy=runner.dat\n"
                                      "[Persons]\nrunner@buddy=runner.txt\n");
    ::chmod(ini.c_str(), 0600);
    home.write("kesto/runner.dat", "0\n[List]\nG Buddies O\nB Ann ann@buddy\n");
    ASSERT_TRUE(win::secrets::Set("kesto/runner@buddy/Password", password));
    const std::string annPassword = home.write("ann.pw", "ann-pw\n");
    ::chmod(annPassword.c_str(), 0600);
    ASSERT_TRUE(keepProgram(win::SpawnProcess(
        {ZX_MEMBER, "--buddy", "--nickname", "Ann", "--port", port, "--password-file", annPassword}, home.path())));

    // Ended as the run ends it, and by another program's close once the member turned the exit
    // question off (with it on, the question waits for the member).
    enum class End
    {
        SessionEnd,
        CloseFromAnotherProgram
    };
    for (End end : {End::SessionEnd, End::CloseFromAnotherProgram}) {
        SCOPED_TRACE(end == End::SessionEnd ? "SIGTERM" : "WM_CLOSE");
        const std::string tracePath = home.write("kesto.trace", "");
        if (end == End::CloseFromAnotherProgram) {
            const std::string person = home.write("kesto/runner.txt", "[Settings]\nshowExitDlg=0\n");
            ::chmod(person.c_str(), 0600);
        }
        win::DWORD pid = 0;
        win::HANDLE kesto = Start({}, &pid);
        ASSERT_TRUE(kesto);
        ASSERT_TRUE(server->waitFor(
            [&] { return ReadFile(tracePath).find("kesto: status Ann is online") != std::string::npos; }, 30000))
            << ReadFile(tracePath);
        bool signedOn = false;
        for (const auto& s : places->model()->signOns())
            signedOn = signedOn || (s.name == "runner@buddy" && s.network == 2);
        EXPECT_TRUE(signedOn) << "with the stored password, which the server checked";

        if (end == End::SessionEnd) {
            ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
        } else {
            const win::HWND window = WindowOf(pid);
            ASSERT_TRUE(window);
            // Another program's numbers with the frame's private place message are no place.
            for (win::LPARAM foreign : {win::LPARAM(1), win::LPARAM(0x7fff0000)})
                EXPECT_TRUE(win::PostMessage(window, CMainFrame::kEnterPlace, 0, foreign));
            EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
        }
        ASSERT_TRUE(Ended(kesto)) << ReadFile(tracePath);
        win::DWORD code = 99;
        win::GetExitCodeProcess(kesto, &code);
        EXPECT_EQ(code, 0u);

        // Saved on the way out: the settings whole (the seeded file had no connection keys) and
        // the list with Ann.
        const std::string saved = ReadFile(ini);
        EXPECT_NE(saved.find("LastName=runner@buddy"), std::string::npos) << saved;
        EXPECT_NE(saved.find("UseSocksProxy=0"), std::string::npos) << saved;
        EXPECT_NE(ReadFile(home.path() + "/kesto/runner.dat").find("ann@buddy"), std::string::npos);
        // The password is in the secret store and in no other file of the home.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
            if (entry.is_regular_file() && entry.path().filename() != "secrets.txt") {
                EXPECT_EQ(ReadFile(entry.path().string()).find(password), std::string::npos) << entry.path();
            }
        }
        EXPECT_EQ(win::secrets::Get("kesto/runner@buddy/Password"), password);
    }
}

// kesto in this process with the buddy member Ann on its list: a double click on Ann opens Send
// Message; the line typed and Enter send it and close it, Ann hears it, and her answer opens a
// conversation window that shows the line above the answer.
TEST_F(KestoProgramTest, ADoubleClickOnAnnOpensSendMessageAndHerAnswerAConversation)
{
    ASSERT_NO_FATAL_FAILURE(StartRunnerWithAnn());
    KestoProgram* program = runner.get();
    CMainFrame* frame = program->App().Frame();
    kestotest::AnnConversation talk(*program, home, "runner@buddy");
    ASSERT_NO_FATAL_FAILURE(talk.Begin("hello Ann"));

    // Her profile: the member search comes back on the messenger's route and opens dialog 150.
    CBuddyListView& view = program->Panel().View();
    CBuddyNode* ann = frame->GetBuddyManager().GetRoot().FindByMember("ann@buddy", CBuddyNode::PersonKind);
    view.SetCurSel(view.IndexOf(view.FindItem(ann)), false);
    frame->SendMessage(win::WM_COMMAND, framecmd::kViewProfile, 0);
    ASSERT_TRUE(Until([&] { return !dialogs.empty(); })) << ReadFile(home.path() + "/kesto.trace");
    EXPECT_EQ(dialogs, std::vector<std::string>{"ann@buddy's member info..."});
    dialogs.clear();
    program->App().ExitInstance();
    win::SetMessageBoxScript(nullptr);
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// kesto in this process signs on from its start line: its strip shows the member active and
// tips "Connected to", and the server's ad reaches the frame's banner; the server dropping the
// connection turns it signed off and the tip to "Disconnected from". The headless frame is saved
// for a look at the strip, the status bar and the banner's free place above the list (the banner
// itself is parked off screen). The trace names no stand-in of the parts built.
TEST_F(KestoProgramTest, TheStripAndTheBannerFollowTheServerInTheRunningProgram)
{
    home.write("kesto/kesto.ini", "[Settings]\nLeft=40\nTop=40\nRight=240\nBottom=440\n");
    ASSERT_NO_FATAL_FAILURE(StartJoesProgram());
    KestoProgram& program = *joes;
    std::vector<std::string> boxes;
    win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
        boxes.push_back(box.text);
        return win::IDOK;
    });
    // The program's messages handled on this thread meanwhile.
    const auto until = [](const std::function<bool()>& done) {
        return win::test::PollUntil(
            [&] {
                win::test::PumpPending();
                return done();
            },
            std::chrono::seconds(30));
    };
    ASSERT_TRUE(program.App().InitInstance());
    CMainFrame* frame = program.App().Frame();
    ASSERT_TRUE(frame);
    CStatusStrip& strip = frame->GetStatusStrip();
    CNameBubble* bubble = frame->GetNameBubble();
    ASSERT_TRUE(bubble);
    // The tip at the strip's left end, read and released again.
    const auto tip = [&] {
        strip.SendMessage(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 5));
        const std::string text = bubble->GetWindowText();
        strip.SendMessage(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(40, 5));
        return text;
    };

    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); })) << ReadFile(home.path() + "/kesto.trace");
    EXPECT_EQ(strip.Picture(), 144u);
    EXPECT_TRUE(strip.IsWindowVisible());
    EXPECT_EQ(tip(), "Connected to Raruviz Buddy List");
    const auto* banner = dynamic_cast<const CAdBannerWnd*>(frame->GetBanner());
    ASSERT_TRUE(banner);
    zxserver::BroadcastRecord ad;
    ad.placement = 4;
    ad.data = adtest::kRedGif;
    ad.moreValues[3] = 60;
    places->model()->sendBroadcast(ad);
    EXPECT_TRUE(until([&] { return adtest::CentrePixel(*banner) == adtest::kRed; }));
    win::UpdateWindow(frame->m_hWnd);
    win::test::PumpPending();
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(frame->m_hWnd,
                                                               std::string(ZX_TEST_OUTPUT) + "/kesto-program.png"));

    // kesto's one connection.
    ASSERT_EQ(server->connections(), 1);
    server->drop(1);
    ASSERT_TRUE(Until([&] { return strip.Picture() == 143u; })) << ReadFile(home.path() + "/kesto.trace");
    EXPECT_FALSE(frame->IsServiceUp());
    EXPECT_EQ(tip(), "Disconnected from Raruviz Buddy List");

    program.App().ExitInstance();
    const std::string traced = ReadFile(home.path() + "/kesto.trace");
    for (const char* gone : {"AdBanners", "BrowserLauncher"})
        EXPECT_EQ(traced.find(gone), std::string::npos) << gone;
    win::SetMessageBoxScript(nullptr);
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The running program's menus: each command offered by its rule over the real panel, and the
// commands acting (About, a web page, a list command).
TEST_F(KestoProgramTest, TheRunningProgramsMenusOfferAndRunTheirCommands)
{
    ASSERT_NO_FATAL_FAILURE(StartJoesProgram());
    KestoProgram& program = *joes;
    std::vector<std::string> opened;
    win::SetShellSpawnHook([&](const std::vector<std::string>& args) {
        opened.push_back(args.empty() ? std::string() : args.back());
        return win::DWORD(0);
    });
    ASSERT_TRUE(program.App().InitInstance());
    CMainFrame* frame = program.App().Frame();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(win::test::PollUntil(
        [&] {
            win::test::PumpPending();
            return frame->IsServiceUp();
        },
        std::chrono::seconds(30)))
        << ReadFile(home.path() + "/kesto.trace");
    const win::HMENU bar = win::GetMenu(frame->m_hWnd);
    const auto shown = [&](int index) {
        const win::HMENU popup = win::GetSubMenu(bar, index);
        frame->SendMessage(win::WM_INITMENUPOPUP, win::WPARAM(popup), index);
        return menutest::ShownItems(popup);
    };
    // Signed on with the default list's first group current: nothing to message, no person.
    program.Panel().View().SetCurSel(0, false);
    EXPECT_EQ(shown(0)[0], "&Reconnect (grey)");
    EXPECT_EQ(shown(1), (std::vector<std::string>{"&Add...\tIns", "&Remove \tDel", "&Edit name...",
                                                  "&Send message...\tEnter (grey)", "&Conference... (grey)",
                                                  "&View Person Profile (grey)", "View More Info (grey)", "-",
                                                  "&Directory", "&Launch VOzeda"}));
    EXPECT_EQ(shown(2)[0], "I am acti&ve (checked)");
    frame->SendMessage(win::WM_COMMAND, 32782, 0);
    frame->SendMessage(win::WM_COMMAND, 57664, 0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.rarozed.example/"});
    EXPECT_EQ(dialogs, std::vector<std::string>{"About Raruviz Buddy List"});
    program.App().ExitInstance();
    win::SetShellSpawnHook(nullptr);
}

// Preferences in the running program, with kesto's folder holding no sounds: the Alerts page names
// the shipped sounds beside the program, each path with one slash before its file name.
TEST_F(KestoProgramTest, PreferencesNamesTheShippedAlertSoundsBesideTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartJoesProgram());
    std::vector<std::string> soundPaths;
    std::string caption;
    win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
        caption = shown.caption;
        // The Alerts page, the sheet's first.
        win::SendMessage(shown.sheet, win::PSM_SETCURSEL, 0, 0);
        const auto page = reinterpret_cast<win::HWND>(win::SendMessage(shown.sheet, win::PSM_GETCURRENTPAGEHWND, 0, 0));
        for (const CAlertsPage::Controls& alert : CAlertsPage::kControls) {
            char text[300] = {};
            win::GetDlgItemText(page, alert.file, text, sizeof(text));
            soundPaths.push_back(text);
        }
        win::SendMessage(shown.sheet, win::WM_COMMAND, win::MAKEWPARAM(win::IDCANCEL, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(shown.sheet, win::IDCANCEL)));
    });
    ASSERT_TRUE(joes->App().InitInstance());
    CMainFrame* frame = joes->App().Frame();
    ASSERT_TRUE(frame);
    frame->SendMessage(win::WM_COMMAND, CMainFrame::kPreferencesCommand, 0);
    win::SetPropertySheetScript(nullptr);
    EXPECT_EQ(caption, "Preferences");
    // The program's folder as the system names it (this test program lies beside kesto).
    const std::string beside = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    ASSERT_EQ(soundPaths.size(), 4u);
    EXPECT_EQ(soundPaths[CAlertsPage::NewMessage], beside + "/ImAlert.wav");
    EXPECT_EQ(soundPaths[CAlertsPage::PeopleEntry], beside + "/BuddyIn.wav");
    EXPECT_EQ(soundPaths[CAlertsPage::ConfMessage], beside + "/ImAlert.wav");
    joes->App().ExitInstance();
}

// The running program's conference client is up once kesto is signed on, hears the conference
// service through the frame's dispatcher, and opens a real conference window for a conference it
// joins; the window is saved for a look.
TEST_F(KestoProgramTest, TheConferenceClientJoinsAConferenceInTheRunningProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartJoesProgram());
    KestoProgram& program = *joes;
    ASSERT_TRUE(program.App().InitInstance());
    ASSERT_TRUE(program.App().Conferences());
    CConfRoomClient& conferences = program.App().Conferences()->Client();
    ASSERT_TRUE(Until([&] { return conferences.IsServiceUp(); })) << ReadFile(home.path() + "/kesto.trace");
    // A conference of a member the server plays, to which joe is invited.
    const uint32_t joe = places->model()->memberId("joe@buddy");
    const std::string key = "\x1E" "4242101010\nplayed";
    const std::string join = std::string(8, '\0') + '\0' + static_cast<char>(key.size()) + key;
    ASSERT_TRUE(places->model()->conferences().request(4242, 4, join, 1));
    ASSERT_TRUE(places->model()->conferences().sendInvited(key, 4242, joe, "come"));
    ASSERT_TRUE(Until([&] { return conferences.FindInvitation(1) >= 0; }));
    // Joined as the invitation's Join does: the conference window opens with joe in it.
    conferences.JoinByName(key, 1);
    conferences.ForgetInvitation(1);
    ASSERT_TRUE(Until([&] { return conferences.GetConfIdByName(key) == 1; }));
    auto* conferenceWindow = dynamic_cast<CConfWnd*>(conferences.GetEntry(0)->window);
    ASSERT_TRUE(conferenceWindow);
    conferences.SendText("hello", 1);
    win::UpdateWindow(conferenceWindow->m_hWnd);
    win::test::PumpPending();
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(
        conferenceWindow->m_hWnd, std::string(ZX_TEST_OUTPUT) + "/kesto-program-conference.png"));
    EXPECT_EQ(places->model()->conferences().members(key), (std::vector<uint32_t>{4242, joe}));

    program.App().ExitInstance();
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
}

// The Conference command on Ann, the current entry: the invite dialog lists her, and its OK opens
// a conference window that she joins, her label in "People here:" and her line in the transcript.
// The window is saved for a look.
TEST_F(KestoProgramTest, TheConferenceCommandOnAnnOpensAConferenceWindowThatSheJoins)
{
    ASSERT_NO_FATAL_FAILURE(StartRunnerWithAnn());
    CMainFrame* frame = runner->App().Frame();
    CConfRoomClient& conferences = runner->App().Conferences()->Client();
    CBuddyListView& view = runner->Panel().View();
    view.SetCurSel(view.IndexOf(view.FindItem(
                       frame->GetBuddyManager().GetRoot().FindByMember("ann@buddy", CBuddyNode::PersonKind))),
                   false);
    frame->SendMessage(win::WM_COMMAND, FrameConferences::kConferenceCommand, 0);
    win::test::PumpPending();
    CInviteToConfDlg* invite = CInviteToConfDlg::Open();
    ASSERT_TRUE(invite) << "the invite dialog opens";
    const win::DialogShown shown = win::DescribeDialog(invite->m_hWnd);
    const win::HWND names = win::GetDlgItem(invite->m_hWnd, CInviteToConfDlg::kNames);
    ASSERT_EQ(win::SendMessage(names, win::LB_GETCOUNT, 0, 0), 1);
    char listed[64] = {};
    win::SendMessage(names, win::LB_GETTEXT, 0, win::LPARAM(listed));
    EXPECT_EQ(std::string(listed), "Ann");
    ASSERT_TRUE(shown.click(win::IDOK));

    ASSERT_TRUE(Until([&] { return conferences.GetEntryCount() == 1; })) << ReadFile(home.path() + "/kesto.trace");
    auto* window = dynamic_cast<CConfWnd*>(conferences.GetEntry(0)->window);
    ASSERT_TRUE(window);
    ASSERT_TRUE(Until([&] { return HasLine(*window, "Ann is here"); }))
        << ::testing::PrintToString(kestotest::ShownLines(*window)) << ReadFile(home.path() + "/kesto.trace");
    const std::vector<std::string> labels = window->ParticipantListBox().Labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Ann"), labels.end()) << ::testing::PrintToString(labels);
    EXPECT_EQ(labels.size(), 2u) << ::testing::PrintToString(labels);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(places->model()->conferences().members(conferences.GetEntry(0)->name).size(), 2u);
    win::UpdateWindow(window->m_hWnd);
    win::test::PumpPending();
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(
        window->m_hWnd, std::string(ZX_TEST_OUTPUT) + "/kesto-program-conference-ann.png"));

    runner->App().ExitInstance();
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A conversation with Ann turns into a conference from its Conference button: Ann answers the
// invitation inside an instant message and joins, and the conference window shows the
// conversation's lines, then who started it.
TEST_F(KestoProgramTest, AConversationWithAnnTurnsIntoAConferenceFromItsConferenceButton)
{
    ASSERT_NO_FATAL_FAILURE(StartRunnerWithAnn());
    CIMManager& manager = runner->App().Messenger()->Messenger().Manager();
    CConfRoomClient& conferences = runner->App().Conferences()->Client();
    const uint32_t annId = runner->App().Frame()->GetBuddyManager().GetNumber("ann@buddy");
    ASSERT_EQ(manager.Send(annId, 5, "hello Ann", nullptr, 0), 0u);
    ASSERT_TRUE(Until([&] { return manager.GetMessageWindowCount() == 1; }));
    auto* conversation = dynamic_cast<CConversationWnd*>(manager.GetMessageWindowEntry(0)->window.get());
    ASSERT_TRUE(conversation);
    ASSERT_TRUE(Until([&] { return HasLine(*conversation, "You said: hello Ann"); }));
    const std::vector<std::string> talked = kestotest::ShownLines(*conversation);

    conversation->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CConversationWnd::kConference, win::BN_CLICKED), 0);
    ASSERT_TRUE(Until([&] { return conferences.GetEntryCount() == 1; })) << ReadFile(home.path() + "/kesto.trace");
    auto* window = dynamic_cast<CConfWnd*>(conferences.GetEntry(0)->window);
    ASSERT_TRUE(window);
    // Ann joins on her answer, which is what makes A join: her line comes before A or after, and
    // she is seen in the list either way.
    const auto annListed = [&] {
        const std::vector<std::string> labels = window->ParticipantListBox().Labels();
        return std::find(labels.begin(), labels.end(), "Ann") != labels.end();
    };
    ASSERT_TRUE(Until(annListed)) << ::testing::PrintToString(window->ParticipantListBox().Labels())
                                  << ReadFile(home.path() + "/kesto.trace");
    // The conversation's lines first, in their order, under the notice of who started it.
    const std::vector<std::string> lines = kestotest::ShownLines(*window);
    ASSERT_GE(lines.size(), talked.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(talked.size())), talked);
    // The notice is a separator row; a long member name is cut to its first eight characters.
    std::vector<std::string> notices;
    for (const CTranscriptRow& row : window->Transcript().Model().Shown())
        if (row.isSeparator)
            notices.push_back(row.text);
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(notices);
    EXPECT_NE(notices[0].find("-runner@b.. initiated a conference-"), std::string::npos) << notices[0];
    EXPECT_EQ(places->model()->conferences().members(conferences.GetEntry(0)->name).size(), 2u);

    runner->App().ExitInstance();
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Real conference windows cascade from the first place, and the seventh starts over there.
TEST_F(KestoProgramTest, TheSeventhConferenceWindowTakesTheFirstCascadePlace)
{
    ASSERT_NO_FATAL_FAILURE(StartJoesProgram());
    ASSERT_TRUE(joes->App().InitInstance());
    CConfRoomClient& conferences = joes->App().Conferences()->Client();
    ASSERT_TRUE(Until([&] { return conferences.IsServiceUp(); })) << ReadFile(home.path() + "/kesto.trace");
    for (int i = 0; i < 7; ++i)
        conferences.JoinByName("\x1E" "0cascade" + std::to_string(i), 1);
    ASSERT_TRUE(Until([&] { return conferences.GetEntryCount() == 7; }));
    std::vector<win::RECT> at;
    for (int i = 0; i < 7; ++i) {
        auto* window = dynamic_cast<CConfWnd*>(conferences.GetEntry(i)->window);
        ASSERT_TRUE(window);
        win::RECT r;
        window->GetWindowRect(&r);
        at.push_back(r);
    }
    for (int i = 1; i < 6; ++i)
        EXPECT_GT(at[i].left, at[i - 1].left) << i;
    EXPECT_EQ(at[6].left, at[0].left);
    EXPECT_EQ(at[6].top, at[0].top);
    joes->App().ExitInstance();
}

} // namespace

