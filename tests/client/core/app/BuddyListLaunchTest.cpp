// The hand-over to the real buddy-list program: the client starts kesto with the server and
// member alone, kesto signs on to the test server with the password handed over the user-private
// channel, and a member the client adds reaches kesto's panel.

#include "testing/support/Deadline.h"
#include "tests/client/core/CoreTestKit.h"

#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "testing/server/place/BuddyListServer.h"
#include "testing/support/TempFolder.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace coretest {
namespace {

class BuddyListLaunchTest : public CoreTest
{
protected:
    win::test::TempFolder programs{"zxkestoprograms"};
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    pid_t kesto = 0;

    void SetUp() override
    {
        CoreTest::SetUp();
        // kesto runs on the real clock, and so does the client's wait for its window.
        win::clock::UseReal();
        std::filesystem::create_symlink(ZX_KESTO, programs.path() + "/kesto");
        app->Programs().SetFolder(programs.path());
        ASSERT_TRUE(zxtest::StartBuddyListServer(server, places));
        places->model()->setAccount("joe@buddy", "s3cret");
        // kesto's home is the client's: the server's port, and its trace, are found there.
        folder.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
        app->m_serverHost = "127.0.0.1";
        app->m_loginUser = "joe";
        app->m_loginPassword = "s3cret";
    }

    void TearDown() override
    {
        if (kesto > 0) {
            ::kill(kesto, SIGKILL);
            const auto gone = win::test::DeadlineAfter(std::chrono::seconds(2));
            while (::kill(kesto, 0) == 0 && std::chrono::steady_clock::now() < gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (app->BuddyListWorker())
            win::WaitForSingleObject(app->BuddyListWorker(), win::test::ScaledMs(20000));
        places.reset();
        server.reset();
        CoreTest::TearDown();
    }

    bool SignedOn()
    {
        for (const auto& r : places->model()->serviceRequests())
            if (r.member == "joe@buddy" && r.kind == 'S')
                return true;
        return false;
    }
};

TEST_F(BuddyListLaunchTest, KestoSignsOnWithThePasswordHandedOverAndTakesAMemberToAdd)
{
    const std::string trace = folder.path() + "/kesto.trace";
    ::setenv("ZX_TRACE", trace.c_str(), 1);
    ::setenv("ZX_HEADLESS", "1", 1);
    app->LaunchBuddyList();
    ::unsetenv("ZX_TRACE");
    ::unsetenv("ZX_HEADLESS");

    win::HWND window = nullptr;
    const auto published = win::test::DeadlineAfter(std::chrono::seconds(10));
    while (!(window = win::FindProgramWindow("VOzedaList", nullptr)) &&
           std::chrono::steady_clock::now() < published)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(window);
    kesto = static_cast<pid_t>(win::GetProgramWindowProcessId(window));
    ASSERT_GT(kesto, 0);
    ASSERT_TRUE(server->waitFor([&] { return SignedOn(); }, 20000)) << win::test::ReadWholeFile(trace);
    EXPECT_EQ(win::test::ReadWholeFile("/proc/" + std::to_string(kesto) + "/cmdline"),
              programs.path() + "/kesto" + std::string(1, '\0') + "127.0.0.1:joe@buddy" +
                  std::string(1, '\0'));
    EXPECT_EQ(win::test::ReadWholeFile(trace).find("SignOnSwitch"), std::string::npos)
        << "signed on without a question";

    // The sign-on's sender is done (one sender at a time).
    ASSERT_EQ(win::WaitForSingleObject(app->BuddyListWorker(), 20000), win::WAIT_OBJECT_0);
    win::DWORD sent = 99;
    win::GetExitCodeThread(app->BuddyListWorker(), &sent);
    EXPECT_EQ(sent, BuddyListSender::kSent);

    // The avatar menu's "Add Person to Buddy List" with kesto running: no question, the member
    // reaches kesto's panel.
    app->AddToBuddyList("Ann");
    ASSERT_TRUE(server->waitFor(
        [&] { return win::test::ReadWholeFile(trace).find("kesto: add Ann") != std::string::npos; }, 20000))
        << win::test::ReadWholeFile(trace);
    EXPECT_EQ(fakes.log, std::vector<std::string>{}) << "no box";
    EXPECT_EQ(win::test::ReadWholeFile(trace).find("s3cret"), std::string::npos);
}

} // namespace
} // namespace coretest
