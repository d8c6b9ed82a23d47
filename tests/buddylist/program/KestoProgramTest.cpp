// The program kesto as it starts: another process reads its process list entry, a second start
// restores the first copy and ends, and the chat client's stand-in hands over the password of a
// start line that left it out (fakebuddylist --client) while kesto signs on to the test server.
// The programs meet in a rendezvous folder of the test's own and run on the real clock.

#include "buddylist/frame/CMainFrame.h"
#include "buddylist/program/KestoProgram.h"
#include "platform/base/Kernel.h"
#include "platform/controls/Dialogs.h"
#include "platform/ipc/Ipc.h"
#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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
        ProgramsFixture::TearDown();
        ::unsetenv("ZX_TRACE");
    }
    win::HANDLE Start(std::vector<std::string> args, win::DWORD* pid = nullptr)
    {
        args.insert(args.begin(), ZX_KESTO);
        return keepProgram(win::SpawnProcess(args, home.path(), pid));
    }
    // The window the program published, waited for while this thread handles its messages.
    win::HWND WindowOf(win::DWORD pid)
    {
        for (int i = 0; i < 300; ++i) {
            if (win::HWND window = win::FindProgramWindowOfProcess(pid))
                return window;
            win::test::PumpPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return nullptr;
    }
    bool Ended(win::HANDLE process)
    {
        for (int i = 0; i < 300; ++i) {
            win::test::PumpPending();
            if (win::WaitForSingleObject(process, 50) == win::WAIT_OBJECT_0)
                return true;
        }
        return false;
    }

    win::test::TempHome home{"kestohome"};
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

TEST_F(KestoProgramTest, ASecondStartRestoresTheFirstAndEndsWithoutAFrame)
{
    char name[] = "kesto";
    char* argv[] = {name, nullptr};
    KestoProgram first(1, argv);
    first.App().SetCommandLine(1, argv);
    // Nothing is saved: the first copy opens Sign In, which the member cancels.
    std::vector<std::string> dialogs;
    win::SetDialogScript([&](const win::DialogShown& d) {
        dialogs.push_back(d.caption);
        d.end(win::IDCANCEL);
    });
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
        for (int i = 0; i < 100 && !(frame->IsWindowVisible() && !frame->IsIconic()); ++i) {
            win::test::PumpPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_FALSE(frame->IsIconic());
        EXPECT_EQ(win::FindProgramWindowOfProcess(pid), nullptr);
    }
    first.App().ExitInstance();
    win::SetDialogScript(nullptr);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Sign In"});
}

TEST_F(KestoProgramTest, TheChatClientsHandoversSignOnTheStartLinesMemberAndAddAPerson)
{
    zxtest::ServerConfig config;
    config.services.push_back({0x5001, 327, 0, {}});
    zxtest::TestServer server(config);
    ASSERT_TRUE(server.start());
    zxtest::PlaceServer places(server);
    places.model()->setBuddyListService(0x5001);
    places.model()->setAccount("joe@buddy", "pw");
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server.port()) + "\n");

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
        for (const auto& r : places.model()->serviceRequests())
            if (r.member == "joe@buddy" && r.kind == 'S')
                return true;
        return false;
    };
    ASSERT_TRUE(server.waitFor(stateSent, 20000))
        << ReadFile(home.path() + "/kesto.trace");
    win::DWORD code = 99;
    ASSERT_TRUE(Ended(client));
    win::GetExitCodeProcess(client, &code);
    EXPECT_EQ(code, 0u) << "codes 1 and 2 were taken";
    const std::string trace = ReadFile(home.path() + "/kesto.trace");
    EXPECT_EQ(trace.find("SignOnSwitch"), std::string::npos) << trace;
    // The empty name changed nothing; Ann reached the panel.
    EXPECT_EQ(trace.find("kesto: add \n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("kesto: add Ann"), std::string::npos) << trace;
    EXPECT_EQ(ReadFile("/proc/" + std::to_string(pid) + "/cmdline").find("pw"), std::string::npos);
}

} // namespace
