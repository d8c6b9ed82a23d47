// Two zxmember programs against the test server in this process, with a client of the test's own
// in the same room that watches them: the model must hold them at their locators, and relay the
// lines the server hands them, and their lines of their own, to the room.

#include "testing/member/MemberLines.h"
#include "testing/server/HexText.h"
#include "tests/lib/zx/place/PlaceServerKit.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace placetest;

constexpr const char* kPlace = "room.htm";

class ZxMemberProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The members are other processes on the real clock: so is this test.
        pump = std::make_unique<MessagePump>();
        ASSERT_EQ(ZxClnPlc::startProtocol(16, "ZxMemberProgramTest", 0), 0u);
        server = std::make_unique<zxtest::TestServer>(zxtest::ServerConfig{});
        ASSERT_TRUE(server->start());
        places = std::make_unique<zxtest::PlaceServer>(*server);
        model()->definePlace(kPlace, 20);

        ASSERT_EQ(watcher.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        ASSERT_TRUE(pump->until([&] { return watcher.connector->connectedCount > 0; }));
        watcher.place = new TPlace(&watcher.log);
        ASSERT_EQ(watcher.place->signOn(watcher.connector.get(), ZxMemberKey("Watcher", 1, false), "w", 0x100,
                                        0, 0),
                  0u);
        ASSERT_TRUE(pump->until([&] { return watcher.place->signedOn(); }));
        ZxLocator position = ZxLocator::ofPair(1000, 1000);
        ASSERT_EQ(watcher.place->navigate(kPlace, "", &position, ZxLocator::ofNumber(1)), 0u);
        ASSERT_TRUE(pump->until([&] { return watcher.place->entered(); }));
        watcher.log.take();
    }

    void TearDown() override
    {
        members.clear();
        delete watcher.place;
        watcher.connector.reset();
        ZxClnPlc::stopProtocol();
        TmblSockManager::instance().reset();
        server->stop();
        EXPECT_TRUE(model()->problems().empty()) << model()->problems()[0];
        places.reset();
        pump.reset();
    }

    zxtest::PlaceServer::HeldModel model() { return places->model(); }

    // Starts a member at x,y; once it reports standing in the room, and the watcher sees it.
    ServerProcess& startMember(const std::string& name, const std::string& locator,
                               std::vector<std::string> extra = {})
    {
        members.push_back(std::make_unique<ServerProcess>());
        ServerProcess& member = *members.back();
        std::vector<std::string> args = {"--address",  "127.0.0.1", "--port",  std::to_string(server->port()),
                                         "--nickname", name,        "--place", kPlace,
                                         "--locator",  locator};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_TRUE(member.start(ZX_MEMBER_PROGRAM, args, folder.path() + "/" + name + ".err"));
        const std::string prefix = "zxmember: " + name + " ";
        EXPECT_EQ(member.firstLine(), prefix + "connecting to 127.0.0.1:" + std::to_string(server->port()));
        EXPECT_EQ(member.firstLine(), prefix + "signed on as " + name);
        EXPECT_EQ(member.firstLine(), prefix + "entered " + kPlace + " at " + locator)
            << member.errorOutput();
        EXPECT_TRUE(pump->until([&] { return watcher.place->findById(model()->memberId(name)) != nullptr; }));
        return member;
    }

    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    win::test::TempFolder folder{"zxmember"};
    Client watcher;
    std::vector<std::unique_ptr<ServerProcess>> members;
    std::vector<std::string> said;

    // Collects the room's lines from the watcher's log as they come.
    void collect()
    {
        for (const std::string& line : watcher.log.lines) {
            const auto at = line.find(" said ");
            if (at != std::string::npos)
                said.push_back(line.substr(at + 6));
        }
        watcher.log.lines.clear();
    }
    bool hear(size_t count, int guardMs = 30000)
    {
        return pump->until(
            [&] {
                collect();
                return said.size() >= count;
            },
            guardMs);
    }
};

TEST_F(ZxMemberProgramTest, MembersStandAtTheirLocatorsAndSayWhatTheServerHandsThem)
{
    ServerProcess& ann = startMember("Ann", "3000,5000");
    ServerProcess& bea = startMember("Bea", "7000,5000");

    // The watcher's tree is the model's, with both members standing where they asked to.
    EXPECT_EQ(watcher.view(), model()->view("Watcher"));
    const std::string view = watcher.view();
    EXPECT_NE(view.find("Ann#" + std::to_string(model()->memberId("Ann")) + "@p3000,5000"), std::string::npos)
        << view;
    EXPECT_NE(view.find("Bea#" + std::to_string(model()->memberId("Bea")) + "@p7000,5000"), std::string::npos)
        << view;

    // Signed on as the chat client signs on a guest: handle 0, the name on network 1 (not
    // normalised), a plain member's type 0x100, the 22-byte token as the sign-on blob.
    const auto signOn = zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Ann"), "00 0b");
    ASSERT_EQ(signOn.size(), 1u);
    EXPECT_EQ(signOn[0], zxtest::hexText(zxtest::hexBytes("00 0b 00 00 00 | 00 03 'Ann' 01 | 01 00 | "
                                                          "00 00 00 18 00 16 'zxmemberGuestSignOnTkn'")));

    watcher.log.take();
    model()->serviceRequest("Ann", "Watcher", 1, 1, "Hello from Ann", "");
    ASSERT_TRUE(hear(1));
    model()->serviceRequest("Bea", "Watcher", 2, 1, "And from Bea", "");
    ASSERT_TRUE(hear(2));
    EXPECT_EQ(said, (std::vector<std::string>{"Ann 5 'Hello from Ann' 0", "Bea 5 'And from Bea' 0"}));
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann said Hello from Ann");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea said And from Bea");

    // Stopped, each leaves the room and ends normally.
    EXPECT_EQ(ann.stop(), 0) << ann.errorOutput();
    EXPECT_EQ(bea.stop(), 0) << bea.errorOutput();
    EXPECT_TRUE(pump->until([&] { return watcher.place->list0()->asGroup()->children().count() == 1; }))
        << watcher.view();
}

TEST_F(ZxMemberProgramTest, ChatterSaysItsOwnLinesNowAndThen)
{
    startMember("Ann", "3000,5000");
    startMember("Bea", "7000,5000", {"--chatter", "1"});
    ASSERT_TRUE(hear(2));
    const auto lines = zxmember::memberLines();
    for (const std::string& line : said) {
        ASSERT_EQ(line.rfind("Bea 5 '", 0), 0u) << "only the chatty member speaks: " << line;
        const std::string text = line.substr(7, line.size() - 7 - 3);
        EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << line;
    }
}

TEST_F(ZxMemberProgramTest, EndsWhenTheServerEndsItsSession)
{
    ServerProcess& ann = startMember("Ann", "3000,5000");
    model()->kick("Ann", 0);
    EXPECT_EQ(ann.exitCode(), 1) << ann.errorOutput();
}

} // namespace
