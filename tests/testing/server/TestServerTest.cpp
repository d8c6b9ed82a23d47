// The test server against a plain blocking client of the test's own, so that its wire bytes
// are checked against the message tables and not against the library.

#include "testing/server/TestServer.h"

#include "platform/base/Clock.h"
#include "server/wire/FrameParser.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zxtest {
namespace {

// A blocking client; every wait is bounded so a missing answer fails the test.
class RawClient
{
public:
    // Connects at once and keeps the outcome for connected(), so that a refused connection shows
    // there as a plain false.
    explicit RawClient(uint16_t port, const char* address = "127.0.0.1")
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &a.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        // Small frames leave at once instead of being held back until the peer has acknowledged
        // earlier data.
        int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~RawClient() { close(); }
    // Setting -1 makes a second call do nothing. A test may close early, and the destructor's call
    // must not hit a descriptor number that the process has since reused.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool connected() const { return m_connected; }
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the whole test program. The result is dropped: a lost message shows as a missing answer
    // in frame().
    void sendRaw(const std::string& bytes) { (void)!::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void sendFrame(const std::string& message) { sendRaw(zxserver::frameBytes(message)); }

    // The next frame, or "(timeout)" / "(closed)".
    std::string frame()
    {
        std::string f;
        // The parser is asked before the socket: one recv can bring several frames, and those left
        // over must come out without waiting for more bytes. NeedMore leaves the switch, reads one
        // more piece and asks again, so a frame split over several reads is put together.
        for (;;) {
            switch (m_parser.next(f)) {
            case zxserver::FrameParser::Result::Frame:
                return f;
            case zxserver::FrameParser::Result::CloseFrame:
                return "(close frame)";
            case zxserver::FrameParser::Result::Bad:
                return "(bad)";
            case zxserver::FrameParser::Result::NeedMore:
                break;
            }
            pollfd p{m_fd, POLLIN, 0};
            // The limit is for one wait, not for the whole frame: ten seconds, stretched by the
            // deadline factor, begin again after a piece has arrived.
            if (::poll(&p, 1, win::test::ScaledMs(10000)) <= 0)
                return "(timeout)";
            char buffer[4096];
            ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Zero is the peer's orderly end, a negative value an error such as a reset; a test
            // sees "(closed)" for both.
            if (n <= 0)
                return "(closed)";
            m_parser.feed(std::string_view(buffer, size_t(n)));
            m_raw.append(buffer, size_t(n));
        }
    }
    std::string hexFrame() { return zxserver::hexText(frame()); }
    // Every byte received so far, frame layer included.
    const std::string& raw() const { return m_raw; }

private:
    int m_fd;
    bool m_connected = false;
    zxserver::FrameParser m_parser;
    std::string m_raw;
};

// Brings an expected value into the form hexFrame() returns: bars go and quoted text becomes
// bytes, so 'hi' turns into 68 69 and both sides compare as strings.
std::string hex(const char* bytes)
{
    return zxserver::hexText(zxserver::hexBytes(bytes));
}

// The two hellos differ in their last byte: 01 asks for a safe session, whose nonzero key ends the
// server's answer. With 00 the key stays 0 and the answer leaves it out.
const char* const kHelloNew = "00 00 00 00 03 00 01 01 00";
const char* const kHelloSafe = "00 00 00 00 03 00 01 01 01";

// One service and three named values of different types, so that the hello's answer has to show
// how each type is written.
zxserver::ServerConfig sampleConfig()
{
    zxserver::ServerConfig config;
    zxserver::ServiceRecord search;
    search.id = 7;
    search.number = 289;
    search.value = 2;
    search.extra[0] = 0xaa;
    config.services = {search};
    config.namedValues = {zxserver::NamedValue::Text(1000, "Loop"), zxserver::NamedValue::U32(1019, 7), zxserver::NamedValue::U16(1022, 3)};
    return config;
}

// Numbers come back with the high byte first: 289 is 01 21, 1000 is 03 e8. A two-byte count stands
// before the services (1) and before the named values (3), and a named value begins with a byte
// for its type: 00 for text, 02 for U32, 03 for U16.
TEST(TestServerTest, StatefulHelloFollowsTheTables)
{
    TestServer server(sampleConfig());
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.hexFrame(), "7f 00 00 01") << "the first frame: the client's address";
    client.sendFrame(zxserver::hexBytes(kHelloNew));
    EXPECT_EQ(client.hexFrame(),
              hex("00 00 00 | 00 03 00 01 | 00 01 | 00 00 00 07 01 21 00 00 00 02 aa 00 00 00 |"
                  " 00 03 | 00 03 e8 00 04 'Loop' | 02 03 fb 00 00 00 07 | 03 03 fe 00 03"))
        << "no session key: the client did not ask for a safe connection";
    server.sync();
    EXPECT_EQ(server.sessionKey(1), 0u);
}

TEST(TestServerTest, SafeSessionGetsAKeyAndAcknowledgementsEveryStep)
{
    zxserver::ServerConfig config;
    // With a step of 3 the acknowledgement follows the third message and carries the count so far,
    // 00 00 00 03.
    config.ackStep = 3;
    TestServer server(config);
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    client.frame();
    client.sendFrame(zxserver::hexBytes(kHelloSafe));
    std::string hello = client.frame();
    // No services and no named values are configured, so both counts are zero and the key is the
    // last four of 15 bytes.
    ASSERT_EQ(hello.size(), 3u + 4 + 2 + 2 + 4);
    server.sync();
    uint32_t key = server.sessionKey(1);
    ASSERT_NE(key, 0u);
    EXPECT_EQ(zxserver::hexText(hello),
              zxserver::hexText(zxserver::hexBytes("00 00 00 00 03 00 01 00 00 00 00") + zxserver::WireWriter().u32(key).data()));
    // Three counted messages, with a hello-less acknowledgement among them that is not counted.
    client.sendFrame(zxserver::hexBytes("00 18 00 00 00 00 01 00 00 00 01"));
    client.sendFrame(zxserver::hexBytes("00 18 00 00 00 00 01 00 00 00 02"));
    client.sendFrame(zxserver::hexBytes("00 18 00 00 00 00 01 00 00 00 03"));
    EXPECT_EQ(client.hexFrame(), "00 21 00 00 00 00 03");
}

TEST(TestServerTest, ResumeAnswersWithTheCountAndSendsWhatWasNotConfirmed)
{
    TestServer server;
    ASSERT_TRUE(server.start());
    // The key outlives the block on purpose: the block's end closes the first connection, while
    // the server keeps the session for whoever brings the key.
    uint32_t key;
    {
        RawClient first(server.port());
        first.frame();
        first.sendFrame(zxserver::hexBytes(kHelloSafe));
        first.frame();
        first.sendFrame(zxserver::hexBytes("00 18 00 00 00 00 01 00 00 00 01"));
        first.sendFrame(zxserver::hexBytes("00 18 00 00 00 00 01 00 00 00 02"));
        server.send(1, zxserver::hexBytes("00 23 00 00 01 'a'"));
        server.send(1, zxserver::hexBytes("00 23 00 00 01 'b'"));
        EXPECT_EQ(first.hexFrame(), hex("00 23 00 00 01 'a'"));
        EXPECT_EQ(first.hexFrame(), hex("00 23 00 00 01 'b'"));
        // Reading 'a' and 'b' does not tell whether the server has handled the client's own two
        // messages, so the test waits for its count. The hello is not in that count.
        ASSERT_TRUE(server.waitFor([&] { return server.sessionReceived(1) == 2; }));
        key = server.sessionKey(1);
        EXPECT_EQ(server.sessionUnconfirmed(1), 2u);
    }
    RawClient second(server.port());
    second.frame();
    // The client got one of the two messages.
    second.sendFrame(zxserver::hexBytes("00 00 00 00 03 00 01 05") + zxserver::WireWriter().u32(key).u32(1).data());
    // The answer ends with the server's own count, 2, which tells the client that both its
    // messages arrived before the break.
    EXPECT_EQ(second.hexFrame(), hex("00 00 00 00 03 00 01 00 00 00 02"));
    EXPECT_EQ(second.hexFrame(), hex("00 23 00 00 01 'b'"));
    server.sync();
    // The session now answers to connection 2. The resume's count of 1 confirmed 'a'; 'b' was sent
    // again but is still unconfirmed.
    EXPECT_EQ(server.sessionUnconfirmed(2), 1u);

    RawClient stranger(server.port());
    stranger.frame();
    stranger.sendFrame(zxserver::hexBytes("00 00 00 00 03 00 01 05 00 00 00 01 00 00 00 00"));
    EXPECT_EQ(stranger.hexFrame(), "00 03 00 00 de") << "an unknown key";
    EXPECT_EQ(stranger.frame(), "(closed)");
}

TEST(TestServerTest, MembersAreFoundByTheNameTheyEnteredWith)
{
    TestServer server;
    ASSERT_TRUE(server.start());
    RawClient ann(server.port());
    ann.frame();
    ann.sendFrame(zxserver::hexBytes(kHelloNew));
    ann.frame();
    ann.sendFrame(zxserver::hexBytes("00 0b 00 | 00 00 | 00 03 'ann' | 01 | 01 00 | 00 00 00 00"));
    // Entering brings no frame the client could wait for, so the test waits on the server until
    // the name is known. Connection numbers begin at 1, which leaves 0 to mean that no member has
    // the name.
    ASSERT_TRUE(server.waitFor([&] { return server.memberConnection("ann") != 0; }));
    EXPECT_EQ(server.memberConnection("ann"), 1);
    server.sendToMember("ann", zxserver::hexBytes("00 23 00 00 02 'hi'"));
    EXPECT_EQ(ann.hexFrame(), hex("00 23 00 00 02 'hi'"));
    EXPECT_EQ(server.memberConnection("bob"), 0);
}

TEST(TestServerTest, ScriptRecordsMismatchesAndLogsFramesInHex)
{
    std::vector<std::string> log;
    std::mutex logMutex;
    zxserver::ServerConfig config;
    config.hexLog = true;
    // The sink can be called from the server's thread, hence the mutex. The log and its mutex are
    // declared before the server, so they still exist while it is being destroyed.
    config.logSink = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        log.push_back(line);
    };
    config.clock = [] { return uint64_t(42); };
    TestServer server(config);
    // The second expectation is meant to fail: the client sends kind 00 22 where 00 21 is
    // expected. A mismatch is recorded and the script goes on, which is why the close frame still
    // arrives.
    server.addScript(
        ServerScript().firstFrame().expect("00 00 00 *").expect("00 21 00 ?? ?? ?? ??").closeFrame());
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    EXPECT_EQ(client.hexFrame(), "7f 00 00 01");
    client.sendFrame(zxserver::hexBytes(kHelloNew));
    client.sendFrame(zxserver::hexBytes("00 22 00 00 00 00 01"));
    EXPECT_EQ(client.frame(), "(close frame)");
    EXPECT_TRUE(server.waitFor([&] { return server.scriptDone(1); }));
    auto problems = server.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "#1: expected 00 21 00 ?? ?? ?? ??, got 00 22 00 00 00 00 01 (byte 1 is 22)");
    std::lock_guard<std::mutex> lock(logMutex);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "zxserver t=42 #1 -> 7f 00 00 01");
    EXPECT_EQ(log[1], std::string("zxserver t=42 #1 <- ") + kHelloNew);
}

TEST(TestServerTest, SequencedFramesAndScriptedWaitsOnTheOutsideClock)
{
    // The virtual clock has to be in place before the script is built, because waitUntil takes an
    // absolute time computed from NowMs().
    win::clock::UseVirtual();
    zxserver::ServerConfig config;
    config.sequenced = true;
    TestServer server(config);
    server.addScript(ServerScript().firstFrame().waitUntil(win::clock::NowMs() + 5000).send("late"));
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    EXPECT_EQ(client.hexFrame(), "7f 00 00 01");
    // Two commands for no connection: two more rounds of the server's loop, the wait holds.
    server.sendRaw(99, "");
    server.sync();
    server.sendRaw(99, "");
    server.sync();
    // The rounds above gave the loop its chance to end the wait too early; virtual time has not
    // moved, so the script must still stand there.
    EXPECT_FALSE(server.scriptDone(1));
    win::clock::Advance(5000);
    EXPECT_EQ(client.frame(), "late");
    // Sequenced frames carry a leading byte that goes from 81 to 82, then a four-byte length, here
    // 4 for both. frame() strips this layer, so the check needs raw().
    EXPECT_EQ(zxserver::hexText(client.raw()), hex("81 00 00 00 04 7f 00 00 01 | 82 00 00 00 04 'late'"));
    // The server stops before the real clock returns, so that time does not jump under its running
    // loop.
    server.stop();
    win::clock::UseReal();
}

// Hears frames and ends of connections as the place model would, and answers kind 0x77 at once.
class RecordingExtension : public zxserver::StatefulExtension
{
public:
    explicit RecordingExtension(TestServer& server) : m_server(server) {}

    // The recordings have no lock of their own: the test reads them under a Hold or after stop().
    void received(int connection, const std::string& frame) override
    {
        heard.push_back("#" + std::to_string(connection) + " " + zxserver::hexText(frame));
        threads.insert(std::this_thread::get_id());
        if (frame.compare(0, 2, zxserver::hexBytes("00 77")) == 0)
            m_server.sendHeld(connection, zxserver::hexBytes("00 78 00 00 04 'echo'"));
    }
    void closed(int connection) override { heard.push_back("#" + std::to_string(connection) + " closed"); }

    std::vector<std::string> heard;
    std::set<std::thread::id> threads;

private:
    TestServer& m_server;
};

TEST(TestServerTest, AnExtensionHearsEveryFrameOnTheServersThreadAndAnswersAtOnce)
{
    TestServer server;
    RecordingExtension extension(server);
    // Set before start(), so that the extension hears the first connection from its beginning.
    server.setExtension(&extension);
    ASSERT_TRUE(server.start());
    {
        RawClient client(server.port());
        client.frame();
        client.sendFrame(zxserver::hexBytes(kHelloNew));
        client.frame();
        client.sendFrame(zxserver::hexBytes("00 77 00 00 00"));
        EXPECT_EQ(client.hexFrame(), hex("00 78 00 00 04 'echo'"));
        // Held, the server runs the commands given before first: what is sent while held follows them.
        server.send(1, zxserver::hexBytes("00 23 00 00 01 'a'"));
        {
            TestServer::Hold held = server.hold();
            // A second Hold on the same thread must not block; the wait further down relies on
            // this too if its condition runs while the server is held.
            TestServer::Hold again = server.hold();
            server.sendHeld(1, zxserver::hexBytes("00 23 00 00 01 'b'"));
        }
        EXPECT_EQ(client.hexFrame(), hex("00 23 00 00 01 'a'"));
        EXPECT_EQ(client.hexFrame(), hex("00 23 00 00 01 'b'"));
    }
    ASSERT_TRUE(server.waitFor([&] {
        TestServer::Hold held = server.hold();
        return !extension.heard.empty() && extension.heard.back() == "#1 closed";
    }));
    server.stop();
    // The hello too: whatever the stateful mode or a script makes of a frame, the extension hears it.
    EXPECT_EQ(extension.heard,
              (std::vector<std::string>{std::string("#1 ") + kHelloNew, "#1 00 77 00 00 00", "#1 closed"}));
    // One thread id, and not the test's own, shows that the frames were heard on the server's
    // thread.
    EXPECT_EQ(extension.threads.size(), 1u);
    EXPECT_EQ(extension.threads.count(std::this_thread::get_id()), 0u);
    // The extension is declared after the server and so destroyed first; the server must let go of
    // it before that.
    server.setExtension(nullptr);
}

TEST(TestServerTest, ListensOnTheConfiguredLoopbackAddressAndPort)
{
    // A port that a first server got: a second one cannot have it.
    TestServer first;
    ASSERT_TRUE(first.start());
    const uint16_t taken = first.port();

    zxserver::ServerConfig fixed;
    fixed.address = "127.0.0.2";
    fixed.port = taken; // free on 127.0.0.2: the first server has it on 127.0.0.1 only
    TestServer second(fixed);
    ASSERT_TRUE(second.start()) << second.error();
    EXPECT_EQ(second.port(), taken);
    RawClient client(taken, "127.0.0.2");
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.frame().size(), 4u);
    // The same port number is open on two addresses, so the counts prove which server took the
    // client: one connection on the second, none on the first.
    second.sync();
    EXPECT_EQ(second.connections(), 1);
    EXPECT_EQ(first.connections(), 0);

    struct Case
    {
        const char* address;
        uint16_t port;
        std::string error;
    };
    const Case cases[] = {
        {"10.0.0.1", 0, "10.0.0.1 is not a loopback address (127.x.y.z)"},
        {"localhost", 0, "localhost is not a loopback address (127.x.y.z)"},
        {"127.0.0.1", taken,
         "cannot listen on 127.0.0.1:" + std::to_string(taken) + ": Address already in use"},
    };
    // The first two addresses are refused for their text, even the name localhost; the third is a
    // valid loopback address that fails on listening, as the first server still holds the port.
    for (const Case& c : cases) {
        zxserver::ServerConfig config;
        config.address = c.address;
        config.port = c.port;
        TestServer refused(config);
        EXPECT_FALSE(refused.start()) << c.address;
        EXPECT_EQ(refused.error(), c.error);
    }
}

TEST(TestServerTest, AConnectionOverTheLimitsIsClosedAsItComesAndItsRoomReturns)
{
    zxserver::ServerConfig config;
    config.limits.connections = 2;
    TestServer server(config);
    ASSERT_TRUE(server.start());
    // a connects before b is constructed, so a is connection 1, the number the wait below asks
    // about.
    RawClient a(server.port()), b(server.port());
    EXPECT_EQ(a.frame().size(), 4u);
    EXPECT_EQ(b.frame().size(), 4u);
    RawClient third(server.port());
    EXPECT_EQ(third.frame(), "(closed)") << "closed at once: its client takes that for a full server";
    server.sync();
    EXPECT_EQ(server.connections(), 2) << "a refused connection gets no number";
    // One goes, and there is room again.
    a.close();
    // The server learns of the close a little later; connecting before that could find both places
    // still taken.
    ASSERT_TRUE(server.waitFor([&] { return !server.connectionOpen(1); }));
    RawClient again(server.port());
    EXPECT_EQ(again.frame().size(), 4u);
}

} // namespace
} // namespace zxtest
