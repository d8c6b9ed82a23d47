// The server benchmark's crowd is only as good as its counting: against the test server, every
// line must reach every member of its place and nobody else, and the frames it sends must be the
// client's bytes.

#include "bench/server/ClientFrames.h"
#include "bench/server/Crowd.h"
#include "bench/server/Measures.h"
#include "bench/server/ServerProcess.h"
#include "server/wire/HexText.h"
#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using namespace zxbench;

class ServerBenchCrowdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zx-crowdtest-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::ofstream(m_dir + "/scene.txt") << benchScene();
        ASSERT_TRUE(m_server.start({ZX_TESTSERVER, "--address", "{address}", "--scene", "{scene}"},
                                   "127.0.0.1", m_dir + "/scene.txt", m_dir + "/server.err"))
            << m_server.error();
    }
    void TearDown() override
    {
        m_server.stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    CrowdOptions options(unsigned perSource)
    {
        CrowdOptions o;
        o.port = m_server.port();
        o.recordLines = true;
        o.membersPerSource = perSource;
        o.window = 16;
        return o;
    }
    static Clock::time_point deadline() { return win::test::DeadlineAfter(std::chrono::seconds(30)); }

    ServerProcess m_server;
    std::string m_dir;
};

TEST(ServerBenchFramesTest, FramesAreTheClientsBytes)
{
    struct Case
    {
        std::string frame;
        const char* bytes;
    } cases[] = {
        {helloFrame(), "00 00 00 09  00 00 00  00 03 00 01 01 00"},
        {signOnFrame("Ann"), "00 00 00 13  00 0b 00  00 00  00 03 'Ann' 01  01 00  00 00 00 02 00 00"},
        {sayFrame(100, 1000, "hi"),
         "00 00 00 19  00 0f 00  00 01  00 00 00 64  00 11  00 00 03 e8  00 05  00 02 'hi'"
         "  00 00 00 00"},
        {openFrame(100, "r", true, 10, 20),
         "00 00 00 1a  00 0f 00  00 00  00 00 00 64  00 00  00 01  00 01 'r'"
         "  01 02 00 0a 00 14  01 01  00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zxserver::hexText(c.frame), zxserver::hexText(zxserver::hexBytes(c.bytes)));
}

// 50 members in rooms of 20 (the last room of 10), spread over four source addresses: each says
// one line; each must hear exactly the lines of its own room, its own included.
TEST_F(ServerBenchCrowdTest, EveryLineReachesItsRoomAndNoOther)
{
    Crowd crowd(options(13));
    auto room = [](size_t k) { return "http://bench.example/room/" + std::to_string(k / 20); };
    const auto intoItsRoom = [&](size_t k) { return Placement{room(k), true}; };
    ASSERT_EQ(crowd.join(50, intoItsRoom, deadline()), 50u) << crowd.lossSummary();
    EXPECT_EQ(crowd.inPlace(room(0)), 20u);
    EXPECT_EQ(crowd.inPlace(room(40)), 10u);

    std::map<std::string, std::set<uint32_t>> saidIn;
    std::vector<uint32_t> lines;
    for (size_t i = 0; i < 50; ++i) {
        lines.push_back(crowd.say(i));
        saidIn[room(i)].insert(lines.back());
    }
    ASSERT_TRUE(crowd.pumpUntil(
        [&] {
            return std::all_of(lines.begin(), lines.end(), [&](uint32_t l) { return crowd.lineDone(l); });
        },
        deadline()));
    crowd.pumpFor(0.2); // a line heard by one too many would come now
    for (size_t i = 0; i < 50; ++i) {
        const std::vector<uint32_t>& heard = crowd.member(i).heard;
        EXPECT_EQ(std::set<uint32_t>(heard.begin(), heard.end()), saidIn[room(i)]) << "member " << i;
        EXPECT_EQ(heard.size(), saidIn[room(i)].size()) << "member " << i << " heard a line twice";
    }
    EXPECT_EQ(crowd.lost(), 0u) << crowd.lossSummary();
}

// The auditorium's host on the stage speaks to the whole audience beside it; a member who moves
// to a room hears that room from then on, and one who signed off is no longer counted.
TEST_F(ServerBenchCrowdTest, HostReachesAudienceAndMovesAreCounted)
{
    CrowdOptions o = options(250);
    o.namePrefix = "hall";
    Crowd crowd(o);
    const auto hostOnStage = [](size_t k) { return Placement{kAuditoriumUrl, k == 0}; };
    ASSERT_EQ(crowd.join(30, hostOnStage, deadline()), 30u) << crowd.lossSummary();
    const uint32_t line = crowd.say(0);
    ASSERT_TRUE(crowd.pumpUntil([&] { return crowd.lineDone(line); }, deadline()));
    EXPECT_EQ(crowd.line(line).expected, 30u);

    crowd.signOff(29);
    crowd.move(28, {"http://bench.example/room/x", true});
    ASSERT_TRUE(crowd.pumpUntil([&] { return crowd.member(28).state == Crowd::State::In; }, deadline()));
    const uint32_t second = crowd.say(0);
    ASSERT_TRUE(crowd.pumpUntil([&] { return crowd.lineDone(second); }, deadline()));
    crowd.pumpFor(0.2);
    EXPECT_EQ(crowd.line(second).expected, 28u);
    EXPECT_EQ(crowd.line(second).heard, 28u);
    EXPECT_EQ(crowd.member(28).heard, std::vector<uint32_t>{line});
}

} // namespace
