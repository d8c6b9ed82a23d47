// The manager on kesto's real service link against the test server, with zxmember's buddy Ann
// as the other side: a member lookup finds Ann for a Send Message window, the first message goes
// out and waits, and Ann's answer opens the conversation with the first message above it.
#include "buddylist/im/IMServiceLinkRoute.h"

#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/im/IMFakes.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <sys/stat.h>

namespace imtest {
namespace {

// Used both for the service entry in the server's configuration and for naming the buddy-list
// service, and the two must agree.
constexpr uint32_t kBuddyServiceRecord = 0x5001;

class IMServiceLinkRouteTest : public buddytest::BuddyServerTest
{
protected:
    void TearDown() override
    {
        // The route holds a reference to the link and so goes first. The link is shut down before
        // it is deleted, and the server goes last, in the base class. The pointers may still be
        // null here when a test stopped early.
        route.reset();
        if (link)
            link->Shutdown();
        link.reset();
        ann.reset();
        BuddyServerTest::TearDown();
        // The limits are static to the stream class and outlast the test, so they are set for
        // whatever runs next in the same process.
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
    }

    // Ann, zxmember's buddy, signed on; false when she is not.
    bool StartAnn()
    {
        // Both accounts have to exist before anyone signs on: Ann does so in the process started
        // below, runner through the link in the test.
        places->model()->setAccount("Ann@buddy", "ann-pw");
        places->model()->setAccount("runner@buddy", "secret");
        const std::string file = folder.write("ann.pw", "ann-pw\n");
        ::chmod(file.c_str(), 0600);
        ann = std::make_unique<ServerProcess>();
        if (!ann->start(ZX_MEMBER, {"--buddy", "--nickname", "Ann", "--port", std::to_string(server->port()),
                                    "--password-file", file},
                        folder.path("ann.err")))
            return false;
        // Reads Ann's output up to the sign-on line. An empty line is taken as the end of the
        // output, so the loop then gives up and the answer is false.
        for (std::string line = ann->firstLine(); !line.empty(); line = ann->firstLine())
            if (line.rfind("zxmember: Ann signed on", 0) == 0)
                return true;
        return false;
    }

    win::test::TempFolder folder{"imroute"};
    std::unique_ptr<ServerProcess> ann;
    std::unique_ptr<CServiceLink> link;
    std::unique_ptr<IMServiceLinkRoute> route;
    FakeSurroundings env;
    RecordingWindows windows;
    // Comes after env and windows so that it is destroyed before them; its windows still write to
    // the journals.
    CIMManager manager;
};

TEST_F(IMServiceLinkRouteTest, AFirstMessageFoundByLookupIsAnsweredIntoAConversation)
{
    zxserver::ServerConfig config;
    config.services.push_back({kBuddyServiceRecord, 327, 0, {}});
    StartServer(config);
    places->model()->setBuddyListService(kBuddyServiceRecord);
    ASSERT_TRUE(StartAnn()) << ann->errorOutput();

    link = std::make_unique<CServiceLink>();
    ASSERT_TRUE(link->Init(0));
    route = std::make_unique<IMServiceLinkRoute>(*link, manager, [] { return std::string("127.0.0.1"); });
    ASSERT_EQ(link->SignOn("127.0.0.1", "runner@buddy", "secret", CServiceLink::kBuddyPlace), 0u);
    env.settings.SetLastName("runner@buddy");
    manager.Init(*route, env, windows);
    manager.SetSignedOn(true);

    // The first window made, so its journal is number 0; the conversation that opens later gets
    // number 1.
    ISendWindow* send = manager.OpenSendWindow(0, "", "");
    ASSERT_NE(send, nullptr);
    // The 0 only says that the search went out. The answer arrives later over the link, which is
    // why the journal is waited for before the entry's member is read.
    ASSERT_EQ(manager.LookupMember("Ann@buddy", *send), 0u);
    ASSERT_TRUE(Until([&] { return !windows.journals[0].empty(); }));
    const uint32_t annId = manager.GetSendWindowEntry(0)->member;
    ASSERT_NE(annId, 0u);
    // The search was for "Ann@buddy", but the name comes back in lower case, and the conversation
    // uses that form too.
    EXPECT_EQ(windows.journals[0], (Journal{"lookup " + std::to_string(annId) + " ann@buddy"}));

    ASSERT_EQ(manager.SendAndRemember(annId, 5, "hello ann", nullptr, 0, true), 0u);
    manager.CloseSendWindow(send, false);
    // The window count alone would be too early a sign: the three lines are the creation, the
    // remembered first message and Ann's answer.
    ASSERT_TRUE(Until([&] { return manager.GetMessageWindowCount() == 1 && windows.journals[1].size() >= 3; }));
    EXPECT_EQ(windows.journals[1], (Journal{"create " + std::to_string(annId) + " ann@buddy",
                                            "out runner@buddy: hello ann", "in ann@buddy: You said: hello ann"}));
    // -1 means that nothing waits for Ann any more: the first message moved into the conversation.
    EXPECT_EQ(manager.FindPending(annId), -1);
    EXPECT_EQ(ann->stop(), 0) << ann->errorOutput();
}

} // namespace
} // namespace imtest
