/*
 * Starts, shares and ends an external browser through items that all lean on one
 * NetscapeServerProcess. The program's path goes from a registry key under HKEY_CLASSES_ROOT into
 * CreateNewItem or Launch, so a test registers a path before it expects a start. The fixture's own
 * fake browser runs beside the launched one as a separate process. That gives the tests a witness
 * that ending the server touches nothing but the process it launched.
 */
#include "client/browser/external/CNetscapeItem.h"

#include "client/browser/external/ExternalBrowserMessages.h"
#include "platform/profile/Profile.h"
#include "tests/client/browser/external/FakeExternalBrowserRig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using namespace win;
using namespace win::test;

class CNetscapeItemTest : public FakeExternalBrowserFixture
{
protected:
    void registerServer(const std::string& path)
    {
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, kNetscapeItemServerKey, REG_SZ, path.c_str(), 0),
                  LONG(ERROR_SUCCESS));
    }

    TempHome m_home;
};

TEST_F(CNetscapeItemTest, OnlyARegisteredExecutableFileIsStarted)
{
    NetscapeServerProcess server;
    CNetscapeItem item(server);
    EXPECT_FALSE(item.CreateNewItem()) << "nothing registered";
    const std::string script = m_home.path() + "/browser";
    std::ofstream(script) << "#!/bin/sh\n";
    const std::string cases[] = {
        m_home.path(),         // a folder
        script,                // not executable
        "fakeexternalbrowser", // no path: never searched for
        m_home.path() + "/missing",
    };
    for (const std::string& path : cases) {
        registerServer(path);
        EXPECT_FALSE(item.CreateNewItem()) << path;
    }
    // The refused starts must leave nothing behind: no window, no receiver for commands, and no
    // process for End to report.
    EXPECT_EQ(item.GetInPlaceWindow(), nullptr);
    EXPECT_FALSE(item.PostCommand(kNetscapeStopCommand));
    EXPECT_FALSE(server.End());
}

TEST_F(CNetscapeItemTest, OneServerForEveryItemAndOnlyItIsEnded)
{
    registerServer(ZX_FAKE_EXTERNAL_BROWSER);
    NetscapeServerProcess server;
    CNetscapeItem first(server), second(server);
    ASSERT_TRUE(first.CreateNewItem());
    const DWORD pid = server.ProcessId();
    ASSERT_TRUE(second.CreateNewItem());
    EXPECT_EQ(server.ProcessId(), pid) << "the running server is joined";
    // The window is waited for with messages being dispatched; it need not be there when
    // CreateNewItem returns.
    ASSERT_TRUE(PumpUntil([&] { return first.GetInPlaceWindow() != nullptr; }));
    EXPECT_EQ(GetProgramWindowProcessId(first.GetInPlaceWindow()), pid);
    EXPECT_TRUE(first.ShowInPlace());

    EXPECT_TRUE(first.PostCommand(kNetscapeStopCommand));
    EXPECT_TRUE(second.PostCommand(kNetscapeReloadCommand));
    // Report lines arrive in order, so once the second command's line is in, the first one's is
    // too and the whole list can be compared.
    ASSERT_TRUE(waitFor("command 0x800E"));
    EXPECT_EQ(reports("command "), (std::vector<std::string>{"command 0x801B", "command 0x800E"}));

    // The fake the test started is not the client's and outlives the end.
    EXPECT_TRUE(server.End());
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(first.GetInPlaceWindow(), nullptr);
    EXPECT_FALSE(server.End()) << "ended once";
    // A wait of 0 ms merely polls: WAIT_TIMEOUT means the process has not exited.
    EXPECT_EQ(WaitForSingleObject(m_fake, 0), WAIT_TIMEOUT);
}

TEST_F(CNetscapeItemTest, AServerThatIgnoresThePoliteEndIsEndedHard)
{
    // An ignored signal stays ignored across exec: sleep takes no notice of SIGTERM.
    const std::string stubborn = m_home.path() + "/stubborn";
    // The echo follows the trap, so its line proves that the trap is set. The exec keeps the
    // process id, so the process to be ended is the sleep itself and not a child of the shell.
    std::ofstream(stubborn) << "#!/bin/sh\ntrap '' TERM\necho stubborn >&$ZX_FAKE_REPORT_FD\nexec sleep 30\n";
    // A file written by ofstream has no execute bit, and without it the start would be refused.
    ASSERT_EQ(chmod(stubborn.c_str(), 0700), 0);
    registerServer(stubborn);
    NetscapeServerProcess server;
    ASSERT_TRUE(server.Launch());
    EXPECT_FALSE(server.WaitUntilReady()) << "it publishes no window";
    ASSERT_TRUE(waitFor("stubborn")) << "the polite end is ignored from here on";
    EXPECT_TRUE(server.End());
    EXPECT_FALSE(server.IsRunning());
}

} // namespace
