// kivrooms run end to end against zxtestserver, the way scripts/run starts them: the server on a
// loopback address the client does not map to the default server, on a free port, signing on at
// once (value 1009 empty) and logging every frame; a run home whose settings name that server and
// a nickname and whose TMBLDEBUG.INI gives the port; the program headless with a start place on
// its command line. It signs on, enters the start place, and ends cleanly on WM_CLOSE with its
// settings saved.

#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/ProgramProcess.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kAddress = "127.0.0.5";
constexpr const char* kPlace = "http://127.0.0.5/lobby.htm";
constexpr const char* kNickname = "Runner";

// A frame as the server's hex log writes what it received: "<- " and the bytes in lower-case
// hex, separated by spaces.
std::string Received(const std::vector<uint8_t>& bytes)
{
    std::string text = "<-";
    for (uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", b);
        text += hex;
    }
    return text;
}

std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const std::vector<uint8_t>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Polls the file until it holds one of the texts; false when it does not within the bound
// (generous, and stretched by the deadline factor: the sanitizer build under load is slow).
bool WaitForAnyFileText(const std::string& path, const std::vector<std::string>& texts,
                        std::chrono::seconds bound)
{
    const auto deadline = win::test::DeadlineAfter(bound);
    for (;;) {
        const std::string content = win::test::ReadWholeFile(path);
        for (const std::string& text : texts)
            if (content.find(text) != std::string::npos)
                return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool WaitForFileText(const std::string& path, const std::string& text, std::chrono::seconds bound)
{
    return WaitForAnyFileText(path, {text}, bound);
}

} // namespace

// The sign-on (ZXM_PLACE_ENTER) as the server's hex log holds it: no place handle yet, then the
// member key, its name first.
std::string SignOnLine()
{
    return Received(Bytes({
        {0x00, 0x0b, 0x00}, // type 11, flag byte
        {0x00, 0x00},       // place handle
        {0x00, 0x06},       // name: length, then the nickname
        Text(kNickname),
    }));
}

// The entry of the start place: ZXOP_OPEN on the main channel, for the local member (the server's
// first member id, 100), proposing the channel's first handle, naming the start place at the local
// member's saved room position (2000, 2000 while none is saved, moved on both axes by 100 for each
// second of the minute, so members arriving together land apart), replica number 1, no extra text.
std::vector<std::string> EntryLines()
{
    std::vector<std::string> entries;
    for (uint16_t second = 0; second < 60; ++second) {
        const uint16_t at = 2000 + 100 * second;
        const uint8_t high = uint8_t(at >> 8), low = uint8_t(at & 0xff);
        entries.push_back(Received(Bytes({
                              {0x00, 0x0f, 0x00},       // type 15 (place operation), flag byte
                              {0x00, 0x00},             // place handle, unbound while the place is opened
                              {0x00, 0x00, 0x00, 0x64}, // element id
                              {0x00, 0x00},             // opcode 0: open
                              {0x00, 0x01},             // proposed handle
                              {0x00, 0x1a},             // URL: length, then the start place
                              Text(kPlace),
                              {0x01},                       // has-locator
                              {0x02, high, low, high, low}, // a pair: x, y
                              {0x01, 0x01},                 // replica locator: a number, 1
                              {0x00, 0x00},                 // extra: empty string
                          })) +
                          "\n");
    }
    return entries;
}

// The test server on its loopback address and the run home as scripts/run prepares it: the room
// files, the server and nickname, the port.
class KivroomsRun
{
public:
    KivroomsRun()
    {
        EXPECT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        started = server.start(ZX_TESTSERVER,
                               {"--address", kAddress, "--port", "0", "--value", "1009=", "--hex-log", hexLog},
                               home.path("server.err"));
        const std::string port = started ? server.listeningPort(kAddress) : std::string();
        started = !port.empty() &&
                  std::system((std::string(ZX_ROOMASSETS) + " home '" + home.path() + "' >/dev/null").c_str()) == 0;
        home.write("kivrooms.ini", settings);
        home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + port + "\n");
    }
    ~KivroomsRun() { ::unsetenv("XDG_RUNTIME_DIR"); }

    win::test::TempFolder home{"kivrooms-home"};
    win::test::TempFolder runtime{"kivrooms-run"};
    ServerProcess server;
    const std::string hexLog = home.path("server.hex");
    const std::string settings = std::string("[Community]\nHomeServer=") + kAddress + "\n[Identity-" + kAddress +
                                 "]\nNickName=" + kNickname + "\n";
    bool started = false;
};

// How the member ends the program: its window closed, or a SIGTERM (the run's script ending, a
// service manager, the session), which ends it the same way.
struct Ending
{
    const char* what;
    void (*end)(Program&);
};

void CloseTheWindow(Program&)
{
    const win::HWND window = win::FindWindow("ZXFrame", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
}

void SendTerm(Program& program)
{
    EXPECT_TRUE(program.Terminate());
}

class RunAgainstServerTest : public ::testing::TestWithParam<Ending>
{
};

INSTANTIATE_TEST_SUITE_P(Endings, RunAgainstServerTest,
                         ::testing::Values(Ending{"Close", &CloseTheWindow}, Ending{"Term", &SendTerm}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.what); });

TEST_P(RunAgainstServerTest, SignsOnEntersTheStartPlaceAndSavesItsSettingsAsItEnds)
{
    if (!win::test::ChromiumPresent())
        GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
    KivroomsRun run;
    ASSERT_TRUE(run.started) << run.server.errorOutput();
    win::test::TempFolder& home = run.home;
    const std::string& hexLog = run.hexLog;
    Program program({std::string("Place=") + kPlace}, ProgramEnvironment(home.path(), run.runtime.path()));
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.WaitFor("CPlace::navigated"), "") << program.Lines();

    EXPECT_TRUE(WaitForFileText(hexLog, SignOnLine(), std::chrono::seconds(60)))
        << win::test::ReadWholeFile(hexLog);
    EXPECT_TRUE(WaitForAnyFileText(hexLog, EntryLines(), std::chrono::seconds(60)))
        << win::test::ReadWholeFile(hexLog);

    // Start-up already wrote the settings; put the file back as the run home had it, so the layout
    // keys found after the close were written by the shutdown.
    home.write("kivrooms.ini", run.settings);
    GetParam().end(program);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Lines();

    const std::string saved = win::test::ReadWholeFile(home.path("kivrooms.ini"));
    for (const char* key : {"MainXPos=", "MainYPos=", "WinWidth=", "WinHeight=", "[Windows]", "Layout="})
        EXPECT_NE(saved.find(key), std::string::npos) << key << " missing from:\n" << saved;
    EXPECT_NE(saved.find(std::string("NickName=") + kNickname), std::string::npos) << saved;

    EXPECT_EQ(run.server.stop(), 0) << run.server.errorOutput();
}

// On a machine without Chromium the member still enters the start place: the page pane shows a
// local page in place of the web page, and the trace says why, once.
TEST(RunWithoutChromiumTest, EntersTheStartPlaceOverALocalPageAndSaysWhyOnce)
{
    KivroomsRun run;
    ASSERT_TRUE(run.started) << run.server.errorOutput();
    win::test::TempFolder noChromium("kivrooms-path");
    std::vector<std::string> env = ProgramEnvironment(run.home.path(), run.runtime.path());
    std::erase_if(env, [](const std::string& entry) { return entry.starts_with("PATH="); });
    env.push_back("PATH=" + noChromium.path());
    Program program({std::string("Place=") + kPlace}, env);
    ASSERT_TRUE(program.Started());
    EXPECT_NE(program.WaitFor("CPlace::navigated"), "") << program.Lines();
    EXPECT_TRUE(WaitForFileText(run.hexLog, SignOnLine(), std::chrono::seconds(60)))
        << win::test::ReadWholeFile(run.hexLog);
    EXPECT_TRUE(WaitForAnyFileText(run.hexLog, EntryLines(), std::chrono::seconds(60)))
        << win::test::ReadWholeFile(run.hexLog);

    const win::HWND window = win::FindWindow("ZXFrame", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
    EXPECT_EQ(program.WaitForExit(), 0) << program.Lines();
    const std::string lines = program.Lines();
    const std::string why = "no Chromium found (package \"chromium\")";
    const size_t first = lines.find(why);
    EXPECT_NE(first, std::string::npos) << lines;
    EXPECT_EQ(lines.find(why, first + 1), std::string::npos) << "said once:\n" << lines;
    EXPECT_EQ(run.server.stop(), 0) << run.server.errorOutput();
}
