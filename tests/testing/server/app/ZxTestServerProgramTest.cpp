// zxtestserver as a process: a client of the communication library signs on and enters a place
// through it on a loopback address of its command line with the member type its scene gives, the
// proof exchange of service 289 answers under the values it was given, the scene's auditorium
// tells its rows and its service 321 asks its event question, and its hex log holds what crossed; bad options and bad scenes end it with a
// clear error.

#include "lib/zx/ZxTypeWord.h"
#include "testing/server/app/ServerOptions.h"
#include "server/services/ServerProof.h"
#include "tests/lib/zx/ZxConnectorFixture.h"
#include "tests/lib/zx/place/PlaceKit.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace placetest;

// The port of "zxtestserver: listening on <address>:<port>", or 0.
uint16_t listeningPort(const std::string& line, const std::string& address)
{
    const std::string head = "zxtestserver: listening on " + address + ":";
    if (line.rfind(head, 0) != 0)
        return 0;
    return uint16_t(std::stoul(line.substr(head.size())));
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Log lines of connection 1 in that direction whose frame begins with the bytes.
size_t logged(const std::vector<std::string>& lines, const char* direction, const char* prefix)
{
    const std::string wanted = std::string("#1 ") + direction + " " + hexText(hexBytes(prefix));
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(wanted) != std::string::npos;
    return n;
}

// The connector tests' rig (home folder, virtual clock, protocol, pump, recording connector)
// with a client place of the place tests.
class ZxTestServerProgramTest : public ZxConnectorFixture
{
public:
    void SetUp() override
    {
        ZxConnectorFixture::SetUp();
        liveElements() = 0;
    }
    void TearDown() override
    {
        delete place;
        place = nullptr;
        ZxConnectorFixture::TearDown();
        EXPECT_EQ(liveElements(), 0);
    }

    Log log;
    TPlace* place = nullptr;
};

TEST_F(ZxTestServerProgramTest, APlaceIsEnteredThroughTheProgramAndItsHexLogHoldsIt)
{
    const std::string hexLog = home.path("server.hex");
    const std::string scene =
        home.write("run.scene",
                   "# staff\nmember Al type=0x112\nauditorium hall.htm rows=20 seats=16 label=\"Row of\"\n"
                   "service 321 place=hall.htm question=\"QUESTN Show 2 Q,C,Hi\"\n");
    ServerProcess server;
    ASSERT_TRUE(server.start(
        ZX_TESTSERVER,
        {"--address", "127.0.0.3", "--port", "0", "--value", "1009=", "--hex-log", hexLog, "--scene", scene},
        home.path("server.err")));
    const std::string line = server.firstLine();
    const uint16_t port = listeningPort(line, "127.0.0.3");
    ASSERT_NE(port, 0) << line << server.errorOutput();

    ASSERT_EQ(connector->connect("127.0.0.3", ZxConnParams(port)), 0u);
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1);
    place = new TPlace(&log);
    ASSERT_EQ(place->signOn(connector.get(), ZxMemberKey("Al", 1, false), "hello", 0x100, 1, 2), 0u);
    ASSERT_TRUE(until([&] { return place->signedOn(); }));
    EXPECT_EQ(place->myself()->type(), 0x192u)
        << "the scene's 0x112 (not the 0x100 signed on with), marked as own";
    ZxLocator position = ZxLocator::ofPair(10, 20);
    ZxLocator replica;
    replica.setReplicaNumber(1);
    ASSERT_EQ(place->navigate("lobby.htm", "", &position, replica), 0u);
    ASSERT_TRUE(until([&] { return place->entered(); }));
    EXPECT_EQ(place->name(), "lobby.htm");
    EXPECT_TRUE(place->myself()->isWithin(place->list0()));
    log.take();

    // The proof exchange keys the client's proof with value 1007 and the server's with 1009,
    // which the command line made empty.
    const std::string token = "TOKEN";
    const std::string request = token + ":" + zxserver::proofText("loopbackuser", token + "Al");
    ASSERT_EQ(place->sendToService(0, zxtest::kProgramProofServiceId, 28, request, TmblBuffer()), 0u);
    ASSERT_TRUE(until([&] { return !log.lines.empty(); }));
    EXPECT_EQ(log.take(), "place serviceReplied 0 289 28 '" + zxserver::proofText("", token + "Al") + "'");

    // The scene's auditorium describes its 20 rows of 16 seats; a place nobody defined has none.
    EXPECT_EQ(place->auditoriumRows(), 0);
    ASSERT_EQ(place->navigate("hall.htm", "", nullptr, replica), 0u);
    ASSERT_TRUE(until([&] { return place->entered() && place->name() == "hall.htm"; }));
    EXPECT_EQ(place->type() & ~kZxMarkBit, kZxAuditoriumType);
    EXPECT_EQ(place->auditoriumRows(), 20);
    EXPECT_EQ(place->auditoriumValue(), 16);
    EXPECT_EQ(place->auditoriumRowName(), "Row of");
    // The scene's service 321 asks its event question of the member entering its auditorium.
    const std::string question = "place serviceReplied 0 321 22 'QUESTN Show 2 Q,C,Hi'";
    EXPECT_TRUE(until([&] { return std::count(log.lines.begin(), log.lines.end(), question) == 1; }))
        << log.take();

    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(server.errorOutput(), "") << "no problems reported";
    const std::vector<std::string> lines = fileLines(hexLog);
    EXPECT_EQ(logged(lines, "->", "7f"), 1u) << "the first frame";
    EXPECT_EQ(logged(lines, "<-", "00 0b 00"), 1u) << "the sign-on";
    EXPECT_EQ(logged(lines, "->", "00 0c 00"), 1u) << "its answer";
    EXPECT_EQ(logged(lines, "<-", "00 0f 00"), 2u) << "the two opens";
    EXPECT_EQ(logged(lines, "<-", "00 1c 00"), 1u) << "the proof request";
    EXPECT_EQ(logged(lines, "->", "00 1d 00"), 2u) << "the server's proof and the event question";
}

TEST_F(ZxTestServerProgramTest, KestosSceneAnnouncesItsServicesAndItsAccountsRefuseAWrongPassword)
{
    const std::string scene = home.write("kesto.scene",
                                         "service 327 place=zxbuddy://razerer\nservice 335 place=zxbuddy://razerer\n"
                                         "account joe password=pw\naccount ann password=pw2\n");
    ServerProcess server;
    ASSERT_TRUE(server.start(ZX_TESTSERVER, {"--address", "127.0.0.5", "--port", "0", "--scene", scene},
                             home.path("kesto.err")));
    const std::string line = server.firstLine();
    const uint16_t port = listeningPort(line, "127.0.0.5");
    ASSERT_NE(port, 0) << line << server.errorOutput();

    ASSERT_EQ(connector->connect("127.0.0.5", ZxConnParams(port)), 0u);
    ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
    ASSERT_EQ(connector->connectedCount, 1);
    EXPECT_NE(connector->findServiceByNumber(327), nullptr);
    EXPECT_NE(connector->findServiceByNumber(335), nullptr);
    place = new TPlace(&log);
    // The sign-on text is the password as a protocol string.
    ASSERT_EQ(place->signOn(connector.get(), ZxMemberKey("joe", 2, true), "wrong", 0x102, 0, 0), 0u);
    ASSERT_TRUE(until([&] {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [](const std::string& l) { return l.rfind("place disconnecting 224", 0) == 0; });
    })) << log.take();
    EXPECT_FALSE(place->signedOn());
}

TEST_F(ZxTestServerProgramTest, BadOptionsScenesAndABusyPortEndItWithAClearError)
{
    // A port the first server holds.
    ServerProcess first;
    ASSERT_TRUE(first.start(ZX_TESTSERVER, {"--address", "127.0.0.4"}, home.path("first.err")));
    const uint16_t taken = listeningPort(first.firstLine(), "127.0.0.4");
    ASSERT_NE(taken, 0);

    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string firstErrorLine;
    };
    const Case cases[] = {
        {{"--port", "99999"}, 2, "zxtestserver: --port needs a number from 0 to 65535, not \"99999\""},
        {{"--address", "10.1.1.1"},
         2,
         "zxtestserver: --address needs a loopback address 127.x.y.z, not \"10.1.1.1\""},
        {{"--address", "127.0.0.4", "--port", std::to_string(taken)},
         1,
         "zxtestserver: cannot listen on 127.0.0.4:" + std::to_string(taken) + ": Address already in use"},
        {{"--hex-log", home.path("no/such/folder/log.hex")},
         1,
         "zxtestserver: cannot write the hex log " + home.path("no/such/folder/log.hex") +
             ": No such file or directory"},
        {{"--scene", home.write("bad.scene", "member Al type=1\n\n# a place\nplace lobby.htm\n")},
         2,
         "zxtestserver: scene " + home.path("bad.scene") + " line 4: place needs type="},
        {{"--scene", home.path("no.scene")},
         2,
         "zxtestserver: scene " + home.path("no.scene") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        ServerProcess refused;
        ASSERT_TRUE(refused.start(ZX_TESTSERVER, c.args, home.path("refused.err")));
        EXPECT_EQ(refused.exitCode(), c.exitCode) << c.firstErrorLine;
        const std::string error = refused.errorOutput();
        EXPECT_EQ(error.substr(0, error.find('\n')), c.firstErrorLine);
        EXPECT_EQ(refused.firstLine(1000), "") << "it never said it listens";
    }
    EXPECT_EQ(first.stop(), 0);
}

} // namespace
