// Every reason of the connector's table that loopback can produce, each from a real cause: a
// server script, a fault of the socket layer, a resolver answer, or the passing of time.

#include "lib/zx/ZxConnector.h"

#include "tests/lib/zx/ZxConnectorFixture.h"

#include <functional>

namespace {

using zxserver::hexBytes;
using zxtest::ServerScript;

// Declared ahead because the functions in ReasonCase take this class by reference, while the class
// itself needs ReasonCase as its parameter type.
class ZxConnectorReasonTest;

// One row of the table: a cause and the reason the application must hear for it. The test runs
// arrange, connects, runs whenUp if there is one, moves the clock if waitMs is set, and then
// compares the reason. Fields left out of a row keep the defaults below.
struct ReasonCase
{
    const char* name;
    uint32_t reason;
    // Sets the server up (startServer with a config or scripts), faults, resolver, INI.
    std::function<void(ZxConnectorReasonTest&)> arrange;
    // Runs once the session is up; null when the case ends before that.
    std::function<void(ZxConnectorReasonTest&)> whenUp = nullptr;
    // Virtual time that must pass (the time-out cases), once this holds.
    uint64_t waitMs = 0;
    // Must be set whenever waitMs is, since the test calls it without a null check.
    std::function<bool(ZxConnectorReasonTest&)> waitFrom = nullptr;
    const char* host = "127.0.0.1";
    // Connects to a port where nothing listens; it has no effect when params is set.
    bool closedPort = false;
    // Called after the server has started, so it may use the server's port.
    std::function<ZxConnParams(ZxConnectorReasonTest&)> params = nullptr;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

// Opens the fixture to the table. The lambdas in kCases are not members, so they cannot reach the
// fixture's protected parts and go through these public functions instead.
class ZxConnectorReasonTest : public ZxConnectorFixture, public ::testing::WithParamInterface<ReasonCase>
{
public:
    // Starts a new server on each call, so a row calls it once and chains further scripts on the
    // server it returns.
    zxtest::TestServer& scripted(ServerScript script)
    {
        zxtest::TestServer& s = startServer();
        s.addScript(std::move(script));
        return s;
    }
    // The faults stay set after this returns; the fixture's tear-down clears them so that they do
    // not reach the next case.
    void faults(int socketError, int connectError)
    {
        win::net::Faults f;
        f.nextSocketError = socketError;
        f.nextConnectError = connectError;
        win::net::SetFaults(f);
    }
    // The lambda copies both arguments because it is called during the connect, long after this
    // function has returned. An error of 0 means the addresses are the answer.
    void resolveTo(int error, std::vector<uint32_t> addresses = {})
    {
        win::net::SetResolver([error, addresses](const std::string&, std::vector<uint32_t>& out) {
            out = addresses;
            return error;
        });
    }
    zxtest::TestServer& startServerWith(zxserver::ServerConfig config)
    {
        return startServer(std::move(config));
    }
    zxtest::TestServer& srv() { return *server; }
    RecordingConnector& conn() { return *connector; }
    TmblTestHome& testHome() { return home; }
};

// Drives one row from its cause to its reason. Whatever the cause, the connector must end idle,
// without a session, and having reported exactly once.
TEST_P(ZxConnectorReasonTest, ProducesItsReason)
{
    const ReasonCase& c = GetParam();
    c.arrange(*this);
    // Rows that need no special server leave it to this line. It has to come before the parameters
    // are built, because direct() reads the server's port.
    if (!server)
        startServer();
    // The row's own parameters win, then the closed port, then a direct connection to the test
    // server.
    ZxConnParams params = c.params ? c.params(*this) : (c.closedPort ? ZxConnParams(closedPort()) : direct());
    ASSERT_EQ(connector->connect(c.host, params), 0u);
    if (c.whenUp) {
        // Waiting for either outcome makes a failed start show at once, with what was heard,
        // instead of running into the guard time.
        ASSERT_TRUE(until([&] { return connectedOrEnded(); }));
        ASSERT_EQ(connector->connectedCount, 1) << heard();
        c.whenUp(*this);
    }
    if (c.waitMs) {
        // The clock may move only once the connector has reached the stage whose time-out is
        // tested; time passed earlier would not count towards it.
        ASSERT_TRUE(until([&] { return c.waitFrom(*this) || ended(); }));
        pump->settle();
        // Stops one millisecond short, then takes the last one: with 60000 the session must still
        // live at 59999. This catches a time-out that is too short as well as one that is too
        // long.
        advance(c.waitMs - 1);
        EXPECT_FALSE(ended()) << "ended before its time: " << heard();
        advance(1);
    }
    ASSERT_TRUE(until([&] { return ended(); })) << heard();
    // Comparing the whole vector also catches a second disconnected call.
    EXPECT_EQ(connector->reasons, std::vector<uint32_t>{c.reason}) << heard();
    EXPECT_EQ(connector->state(), ZxConnector::Idle);
    EXPECT_EQ(connector->session(), nullptr);
    EXPECT_EQ(protocol->sessions().count(), 0u);
}

bool accepted(ZxConnectorReasonTest& t)
{
    return t.srv().connections() >= 1;
}

bool helloSent(ZxConnectorReasonTest& t)
{
    return t.conn().state() == ZxConnector::HelloSent;
}

// The connection count alone could be met before the connector's state has changed, and the state
// alone before the server has accepted, so both are required.
bool reconnected(ZxConnectorReasonTest& t)
{
    return t.srv().connections() >= 2 && t.conn().state() == ZxConnector::Reconnecting;
}

// The same cause can give another reason depending on when it strikes: a close frame gives 214
// before the session is up and 245 after, while a reset gives 243 in both. Rows without whenUp
// must fail before connected is called or have no claim on it.
const ReasonCase kCases[] = {
    // Before the session is up: the connecting column.
    {"Refused", 217, [](ZxConnectorReasonTest&) {}, nullptr, 0, nullptr, "127.0.0.1", true},
    {"CloseFrameFirst", 214, [](ZxConnectorReasonTest& t) { t.scripted(ServerScript().closeFrame()); }},
    {"PeerClosesBeforeTheFirstFrame", 240,
     [](ZxConnectorReasonTest& t) { t.scripted(ServerScript().close()); }},
    {"ResetBeforeTheFirstFrame", 243, [](ZxConnectorReasonTest& t) { t.scripted(ServerScript().reset()); }},
    {"FirstFrameNotFourBytes", 210,
     [](ZxConnectorReasonTest& t) { t.scripted(ServerScript().send(hexBytes("01 02 03 04 05"))); }},
    {"FrameOverTheSizeLimit", 211,
     [](ZxConnectorReasonTest& t) { t.scripted(ServerScript().sendRaw(hexBytes("7f ff ff ff"))); }},
    {"SilentServerTimesOut", 244, [](ZxConnectorReasonTest& t) { t.scripted(ServerScript()); }, nullptr,
     60000, accepted},
    {"NoHelloAfterTheFirstFrameTimesOut", 244,
     [](ZxConnectorReasonTest& t) {
         // The setting is in seconds: 5 here goes with the 5000 ms of virtual time below. The
         // script takes the client through the first frame and then stays silent, so the wait
         // starts in HelloSent.
         t.testHome().writeDebugIni("ZX_HELLO_TIMEOUT=5\n");
         t.scripted(ServerScript().firstFrame());
     },
     nullptr, 5000, helloSent},
    {"HostNotFound", 239, [](ZxConnectorReasonTest& t) { t.resolveTo(win::WSAHOST_NOT_FOUND); }, nullptr, 0,
     nullptr, "name.test"},
    {"NameServerFailure", 238, [](ZxConnectorReasonTest& t) { t.resolveTo(win::WSANO_RECOVERY); }, nullptr, 0,
     nullptr, "name.test"},
    {"NameLookupTryAgain", 237, [](ZxConnectorReasonTest& t) { t.resolveTo(win::WSATRY_AGAIN); }, nullptr, 0,
     nullptr, "name.test"},
    {"UnusableResolvedAddress", 1, [](ZxConnectorReasonTest& t) { t.resolveTo(0, {0xFFFFFFFF}); }, nullptr, 0,
     nullptr, "name.test"},
    {"NoBufferSpace", 203, [](ZxConnectorReasonTest& t) { t.faults(win::WSAENOBUFS, 0); }},
    {"TooManySockets", 205, [](ZxConnectorReasonTest& t) { t.faults(win::WSAEMFILE, 0); }},
    {"AccessDenied", 204, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAEACCES); }},
    {"NetworkUnreachable", 207, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAENETUNREACH); }},
    {"HostDown", 208, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAEHOSTDOWN); }},
    {"HostUnreachable", 209, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAEHOSTUNREACH); }},
    {"ConnectionAborted", 241, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAECONNABORTED); }},
    {"ConnectTimedOut", 244, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAETIMEDOUT); }},
    {"AnyOtherCode", 218, [](ZxConnectorReasonTest& t) { t.faults(0, win::WSAEADDRINUSE); }},
    {"ProxyRefuses", 212,
     [](ZxConnectorReasonTest& t) {
         // The test server plays the SOCKS5 proxy itself. The greeting 05 01 00 offers one method,
         // no authentication, and the answer 05 ff accepts none, so the session never starts.
         t.scripted(ServerScript().expectRaw("05 01 00").sendRaw(hexBytes("05 ff")));
     },
     nullptr, 0, nullptr, "127.0.0.1", false,
     [](ZxConnectorReasonTest& t) { return ZxConnParams("127.0.0.1", t.srv().port(), 0, "", "", 1); }},
    {"HelloOfAnotherMajorVersion", 202,
     [](ZxConnectorReasonTest& t) {
         // The client's own hello carries major version 3, so a 2 from the server cannot match.
         zxserver::ServerConfig config;
         config.helloMajor = 2;
         t.startServerWith(config);
     }},
    // A session without its window loses its socket: the broken column.
    {"ServerDropsTheConnection", 240, [](ZxConnectorReasonTest&) {},
     [](ZxConnectorReasonTest& t) { t.srv().drop(1); }},
    {"ServerSendsACloseFrame", 245, [](ZxConnectorReasonTest&) {},
     [](ZxConnectorReasonTest& t) { t.srv().sendCloseFrame(1); }},
    {"ServerResetsTheConnection", 243, [](ZxConnectorReasonTest&) {},
     [](ZxConnectorReasonTest& t) { t.srv().reset(1); }},
    // Reasons of the session.
    {"ServerErrorMessage", 217, [](ZxConnectorReasonTest&) {},
     [](ZxConnectorReasonTest& t) { t.srv().sendError(1, 217); }},
    {"ProtocolError", 222, [](ZxConnectorReasonTest&) {},
     [](ZxConnectorReasonTest& t) { t.srv().send(1, hexBytes("00 05 00 00 00 00 00")); }},
    // A safe-connection session whose one reconnect fails: the connecting column again.
    {"ReconnectRefused", 217,
     [](ZxConnectorReasonTest& t) { t.testHome().writeDebugIni("ZX_SAFE_CONN=1\n"); },
     [](ZxConnectorReasonTest& t) { t.srv().stop(); }},
    {"ReconnectGetsNoFirstFrame", 244,
     [](ZxConnectorReasonTest& t) {
         // The first script lets the session come up. The second is empty, so the reconnect is
         // accepted but hears nothing until its 60 seconds are over.
         t.testHome().writeDebugIni("ZX_SAFE_CONN=1\n");
         t.scripted(ServerScript().firstFrame().stateful()).addScript(ServerScript());
     },
     [](ZxConnectorReasonTest& t) { t.srv().drop(1); }, 60000, reconnected},
};

INSTANTIATE_TEST_SUITE_P(Reasons, ZxConnectorReasonTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReasonCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
