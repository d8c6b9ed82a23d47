// Two starts of the program: the second finds the first one's chat window through FindWindow,
// hands its command line over with SendMessage and ends without a window of its own; the first
// carries it out. Both run headless with a home folder and a rendezvous folder of their own (so
// no other run of the program on the machine answers), and no community server is reachable:
// the first one only tries to connect.

#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/client/app/ProgramProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(SecondStartTest, SecondStartHandsItsCommandLineToTheRunningChatWindowAndEndsWithoutOne)
{
    if (!win::test::ChromiumPresent())
        GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
    win::test::TempFolder home("kivrooms-home");
    win::test::TempFolder runtime("kivrooms-run");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    // The test itself looks for the program's window in the same rendezvous folder.
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // A loopback address other than the two the client maps to the default server, where no
    // server listens: the first start tries to connect and goes on running.
    home.write("kivrooms.ini", "[Community]\nHomeServer=127.0.0.3\n");
    const std::vector<std::string> env = ProgramEnvironment(home.path(), runtime.path());

    Program first({"Place=FirstLobby"}, env);
    ASSERT_TRUE(first.Started());
    ASSERT_NE(first.WaitFor("kivrooms: chat window published"), "") << first.Lines();

    Program second({"Place=SecondLobby"}, env);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(), 0) << second.Lines();
    EXPECT_EQ(second.Lines().find("chat window published"), std::string::npos)
        << "the second start made a window:\n"
        << second.Lines();
    // Its terminal says where the start went, so a start that ends at once is not a riddle.
    EXPECT_NE(second.Lines().find("kivrooms: a chat client runs already (rendezvous folder " + runtime.path() +
                                  "/vezivazod); this start's command line was handed over to it"),
              std::string::npos)
        << second.Lines();

    // The whole command line of the second start, its arguments last.
    const std::string handedOver = first.WaitFor("kivrooms: a second start handed over: ");
    const std::string arguments = " Place=SecondLobby";
    ASSERT_GE(handedOver.size(), arguments.size()) << first.Lines() << "\nthe second start said:\n"
                                                   << second.Lines();
    EXPECT_EQ(handedOver.substr(handedOver.size() - arguments.size()), arguments) << handedOver;

    // The window is found and closed the way other programs reach it; the program then ends.
    const win::HWND window = win::FindWindow("ZXFrame", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
    EXPECT_EQ(first.WaitForExit(), 0) << first.Lines();
    ::unsetenv("XDG_RUNTIME_DIR");
}

// The second start ends well only when the running chat window answers that it took the command
// line; a window that refuses it (as one that never answers does, after the wait) leaves the
// start failed and saying so, since the user's place link was lost. The chat window here is this
// test's own, which answers as each case says.
TEST(SecondStartTest, SecondStartEndsWellOnlyWhenTheRunningWindowTakesItsCommandLine)
{
    struct Case
    {
        win::LRESULT answer;
        int exitCode;
        bool saysLost;
    };
    for (const Case& c : {Case{1, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE("the window answers " + std::to_string(c.answer));
        win::test::TempFolder home("kivrooms-home");
        win::test::TempFolder runtime("kivrooms-run");
        ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        std::string handedOver;
        win::test::MessageFn answer = [&](win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                          win::LPARAM lParam) -> win::LRESULT {
            if (message != win::WM_COPYDATA)
                return win::DefWindowProc(hwnd, message, wParam, lParam);
            const auto* block = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
            handedOver.assign(static_cast<const char*>(block->lpData), block->cbData);
            return c.answer;
        };
        const win::HWND window = win::test::MakeTopWindow("ZXFrame", "", &answer);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(win::PublishProgramWindow(window)) << win::ipc::GetChannelError();

        Program second({"Place=SecondLobby"}, ProgramEnvironment(home.path(), runtime.path()));
        ASSERT_TRUE(second.Started());
        EXPECT_TRUE(win::test::PumpUntil([&] { return !handedOver.empty(); })) << second.Lines();
        EXPECT_NE(handedOver.find("Place=SecondLobby"), std::string::npos) << handedOver;
        EXPECT_EQ(second.WaitForExit(), c.exitCode) << second.Lines();
        EXPECT_EQ(second.Lines().find("chat window published"), std::string::npos) << second.Lines();
        EXPECT_EQ(second.Lines().find(
                      "kivrooms: the running chat window did not take this start's command line over") !=
                      std::string::npos,
                  c.saysLost)
            << second.Lines();
        EXPECT_EQ(second.Lines().find("this start's command line was handed over to it") != std::string::npos,
                  !c.saysLost)
            << second.Lines();
        win::DestroyWindow(window);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
