// The automation service driven by an outside program: testing/ddeclient runs as a process of
// its own while the endpoint serves on this test's thread, as on the chat client's
// user-interface thread.

#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include "testing/support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace win::test {
namespace {

class AutomationEndToEndTest : public DdeLayerFixture
{
protected:
    void SetUp() override
    {
        DdeLayerFixture::SetUp();
        ASSERT_EQ(owner.create(1, kTestModule), 1);
        ASSERT_EQ(owner.start(), 1);
        owner.registerMarker();
    }

    void TearDown() override
    {
        owner.unregisterMarker();
        owner.stop();
        DdeLayerFixture::TearDown();
    }

    std::string outFile() const { return runtime() + "/out.txt"; }

    HANDLE startClient(std::vector<std::string> args)
    {
        args.insert(args.begin(), {ZX_DDECLIENT, "--timeout", "20000", "--hex", "--out", outFile()});
        return spawn(args);
    }

    // Runs the client to its end while this thread serves; its exit code.
    DWORD run(std::vector<std::string> args) { return finish(startClient(std::move(args))); }

    ScriptedAutomationOwner owner;
};

TEST_F(AutomationEndToEndTest, AnOutsideProgramAsksTheVersionAndTheOwnerForInformation)
{
    EXPECT_EQ(run({"Rarozed", "ZX_Version", "request", "ParametersList"}), 0u);
    EXPECT_EQ(readFile(outFile()), "00000100\n");
    EXPECT_TRUE(owner.asked.empty());

    owner.answers[kZxDdeIdInfo] = [](ZxDdeMessage& m) {
        auto& info = dynamic_cast<ZxIdInfoMsg&>(m);
        info.m_elementCode = 512;
        info.m_name.assign("Al");
        info.m_x = 12345;
    };
    EXPECT_EQ(run({"Rarozed", "zx_idinfo", "request", "1234"}), 0u);
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].typeCode, 1792);
    EXPECT_EQ(owner.asked[0].parameter, 1234);
    EXPECT_EQ(readFile(outFile()), "000000002c000200002c0200416c2c000000002c393000002c000000002c00000000\n");

    // What the owner refuses gives the client no data.
    EXPECT_EQ(run({"Rarozed", "ZX_MyInfo", "request", "MyInfo"}), 2u);
}

TEST_F(AutomationEndToEndTest, APokedSayReachesTheOwnerDecoded)
{
    owner.queuedCodes = {kZxDdeSay};
    EXPECT_EQ(run({"Rarozed", "ZX_Message", "poke", "Say", "hex:020068692c00002c050000002c00000000"}), 0u);
    ASSERT_EQ(owner.queue.size(), 1u);
    auto& say = dynamic_cast<ZxSayMsg&>(*owner.queue[0]);
    EXPECT_STREQ(say.m_text.c_str(), "hi");
    EXPECT_EQ(say.m_targetKind, 5u);
    // A poke that does not decode is acknowledged all the same, and never reaches the owner.
    EXPECT_EQ(run({"Rarozed", "ZX_Message", "poke", "Say", "hex:020068693b"}), 0u);
    EXPECT_EQ(owner.queue.size(), 1u);
    EXPECT_TRUE(owner.executed.empty());
}

TEST_F(AutomationEndToEndTest, AnAdviseLoopCarriesWhatTheOwnerSendsAndNothingBefore)
{
    HANDLE client = startClient({"Rarozed", "ZX_Movemant", "advise", "EnterRoom", "1"});
    ASSERT_TRUE(PumpUntil([&] { return owner.traces.contains("DDE: AdvStart - ZX_Movemant|EnterRoom"); }));
    EXPECT_EQ(readFile(outFile()), "");
    // Another item's advise does not reach the loop.
    ZxLeaveRoomMsg other(1, 512, "Bo");
    EXPECT_EQ(owner.send(&other), 1);
    ZxEnterRoomMsg entered(9, 0x102, "Al");
    EXPECT_EQ(owner.send(&entered), 1);
    EXPECT_EQ(finish(client), 0u);
    EXPECT_EQ(readFile(outFile()), "090000002c020100002c0200416c\n");
}

TEST_F(AutomationEndToEndTest, TheMarkerIsRefusedAndAStoppedServiceIsGone)
{
    EXPECT_EQ(run({"RarozedRun", "ZX_Place", "request", "PlaceInfo"}), 1u);
    EXPECT_EQ(run({"Rarozed", "ZX_Nothing", "request", "PlaceInfo"}), 1u);
    EXPECT_EQ(run({"Rarozed", "ZX_Place", "execute", "[Open]"}), 2u);
    owner.unregisterMarker();
    EXPECT_EQ(owner.stop(), 1);
    EXPECT_EQ(run({"Rarozed", "ZX_Version", "request", "ParametersList"}), 1u);
}

TEST_F(AutomationEndToEndTest, AProgramOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a program as another uid needs root";
    // The build folder may be closed to other users: the client and the shared libraries beside
    // it run from a copy the other user can read.
    TempFolder copy("zxddeother");
    ASSERT_EQ(::chmod(copy.path().c_str(), 0755), 0);
    namespace fs = std::filesystem;
    const fs::path client = ZX_DDECLIENT;
    for (const auto& entry : fs::directory_iterator(client.parent_path()))
        if (entry.path() == client || entry.path().extension() == ".so")
            fs::copy_file(entry.path(), copy.path(entry.path().filename().string()));
    const size_t connectionsBefore = owner.traces.count("DDE: request to connection");
    // Without an output file: the other user could not write into this user's folder.
    HANDLE other =
        spawn({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", copy.path("ddeclient"), "--timeout",
               "20000", "Rarozed", "ZX_Message", "poke", "Say", "hex:020068692c00002c050000002c00000000"});
    EXPECT_EQ(finish(other), 1u); // no conversation
    EXPECT_EQ(owner.traces.count("DDE: request to connection"), connectionsBefore);
    EXPECT_TRUE(owner.queue.empty());
    EXPECT_TRUE(owner.executed.empty());
    // The same program as this user is served.
    EXPECT_EQ(run({"Rarozed", "ZX_Message", "poke", "Say", "hex:020068692c00002c050000002c00000000"}), 0u);
    EXPECT_EQ(owner.executed.size(), 1u);
}

} // namespace
} // namespace win::test
