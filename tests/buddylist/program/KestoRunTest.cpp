// kesto run end to end as scripts/run runs it: zxtestserver with the run's service lines and its
// hex log, the run home seeded by the run's own functions (scripts/room.sh, scripts/kesto.sh), the
// buddy member Ann, and kesto started without arguments. kesto signs on by itself from the seeded
// settings and secret, sees Ann online, ends on another program's close with its settings and
// list saved, and its password is in no file of the home but the secret store.

#include "buddylist/frame/CMainFrame.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/profile/Profile.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "testing/support/Deadline.h"
#include "testing/support/PollUntil.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "tests/testing/server/app/ServerProcess.h"
#include "tests/buddylist/program/RunHomeSeed.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kAddress = "127.0.0.5";

// Bytes as the server's hex log writes them.
std::string Hex(const std::string& bytes)
{
    return zxserver::hexText(bytes);
}

// The connection ("#N") of the first line of the hex log in that direction ("<-" received, "->"
// sent) whose bytes hold these, on that connection when one is given; empty when none does.
std::string Logged(const std::string& log, const std::string& direction, const std::string& bytes,
                   const std::string& connection = {})
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" " + direction + " ");
        const size_t hash = line.find(" #");
        if (at == std::string::npos || hash == std::string::npos || hash > at)
            continue;
        const std::string from = line.substr(hash + 1, at - hash - 1);
        if ((connection.empty() || from == connection) && line.find(Hex(bytes), at) != std::string::npos)
            return from;
    }
    return {};
}

// Generous: the sanitizer build under load is slow.
bool WaitFor(const std::function<bool()>& done)
{
    return win::test::PollUntil(done, std::chrono::seconds(60));
}

class KestoRunTest : public win::test::ProgramsFixture
{
protected:
    KestoRunTest() : ProgramsFixture("kestorun") {}
};

TEST_F(KestoRunTest, SignsOnByItselfSeesAnnAndEndsOnCloseKeepingItsPasswordInTheSecretStore)
{
    win::test::TempHome home("kestorunhome");
    const std::string bin = kestotest::ProgramFolder();
    const std::string scene = home.write("run.scene", "service 327\nservice 334\nservice 335\n");
    ServerProcess server;
    const std::string hexLog = home.path() + "/server.hex";
    ASSERT_TRUE(server.start(ZX_TESTSERVER,
                             {"--address", kAddress, "--port", "0", "--value", "1009=", "--value", "1019=0",
                              "--hex-log", hexLog, "--scene", scene},
                             home.path() + "/server.err"));
    const std::string port = server.listeningPort(kAddress);
    ASSERT_FALSE(port.empty()) << server.errorOutput();

    // The run home as scripts/run seeds it, by its own functions.
    ASSERT_EQ(kestotest::SeedRunHome(home.path(), kAddress, port), 0);
    const std::optional<std::string> password = win::secrets::Get("kesto/runner@buddy/Password");
    ASSERT_TRUE(password && !password->empty());

    const std::string annPassword = home.write("member-Ann.pw", "ann-run-pw\n");
    ::chmod(annPassword.c_str(), 0600);
    ASSERT_TRUE(keepProgram(win::SpawnProcess({bin + "/zxmember", "--buddy", "--address", kAddress, "--port",
                                               port, "--nickname", "Ann", "--password-file", annPassword},
                                              home.path())));

    const std::string trace = home.path() + "/kesto.trace";
    ::setenv("ZX_HEADLESS", "1", 1);
    ::setenv("ZX_TRACE", trace.c_str(), 1);
    win::DWORD pid = 0;
    win::HANDLE kesto = keepProgram(win::SpawnProcess({ZX_KESTO}, home.path(), &pid));
    ::unsetenv("ZX_TRACE");
    ::unsetenv("ZX_HEADLESS");
    ASSERT_TRUE(kesto);

    ASSERT_TRUE(WaitFor([&] {
        return win::test::ReadWholeFile(trace).find("kesto: status Ann is online") != std::string::npos;
    })) << win::test::ReadWholeFile(trace)
        << server.errorOutput();
    // The sign-on that carried the password, and the service's word that Ann is online.
    std::string kestoConnection;
    EXPECT_TRUE(WaitFor([&] {
        return !(kestoConnection = Logged(win::test::ReadWholeFile(hexLog), "<-", *password)).empty();
    }));
    // 'o' (1, the name, its number) or 'u' (one online, the name, ...) said Ann is online.
    const std::string online = std::string("\x01\x00\x09", 3) + "ann@buddy";
    EXPECT_TRUE(WaitFor([&] {
        return !Logged(win::test::ReadWholeFile(hexLog), "->", online, kestoConnection).empty();
    })) << kestoConnection;

    // Another program's close; the run's member turned the exit question off.
    win::HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = win::FindProgramWindowOfProcess(pid)) != nullptr; }));
    EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
    ASSERT_EQ(win::WaitForSingleObject(kesto, win::test::ScaledMs(30000)), win::WAIT_OBJECT_0)
        << win::test::ReadWholeFile(trace);
    win::DWORD code = 99;
    win::GetExitCodeProcess(kesto, &code);
    EXPECT_EQ(code, 0u) << win::test::ReadWholeFile(trace);

    const std::string saved = win::test::ReadWholeFile(home.path() + "/kesto/kesto.ini");
    for (const char* key : {"LastName=Runner@buddy", "Community=127.0.0.5", "UseSocksProxy=0"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << " missing from:\n" << saved;
    EXPECT_NE(win::test::ReadWholeFile(home.path() + "/kesto/runner.txt").find("Bottom="), std::string::npos)
        << "the window's rectangle stored";
    EXPECT_NE(win::test::ReadWholeFile(home.path() + "/kesto/runner.dat").find("B Ann ann@buddy"),
              std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        if (entry.is_regular_file() && entry.path().filename() != "secrets.txt") {
            EXPECT_EQ(win::test::ReadWholeFile(entry.path().string()).find(*password), std::string::npos)
                << entry.path();
        }
    }
    EXPECT_EQ(server.stop(), 0) << server.errorOutput();
}

} // namespace
