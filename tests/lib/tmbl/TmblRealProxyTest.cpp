// The connection socket through real proxies started by the test on loopback: dante for SOCKS4
// and SOCKS5 (also with a user name and password, checked against the system account that
// scripts/setup makes), tinyproxy for HTTP CONNECT.

#include "lib/tmbl/TmblSocket.h"

#include "tests/lib/tmbl/ProxyProcess.h"
#include "tests/lib/tmbl/TmblNetFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

constexpr const char* kSocksUser = "zxsockstest";
// The password is the first line of this file.
constexpr const char* kSocksSecret = "/var/lib/vezivazod-tests/socks-password";

// Both sides of dante stay on loopback, and method is the only thing the tests vary: none lets
// everyone in, username asks for a login. The text @DIR@ is left in place here.
std::string danteConfig(uint16_t port, const char* method)
{
    // dante blocks what no rule passes, so both rules are needed: the client rule admits the
    // connection and the socks rule admits the request inside it.
    return "logoutput: @DIR@/sockd.log\n"
           "internal: 127.0.0.1 port = " +
           std::to_string(port) +
           "\n"
           "external: 127.0.0.1\n"
           "clientmethod: none\n"
           "socksmethod: " +
           method +
           "\n"
           "user.privileged: root\n"
           "user.unprivileged: nobody\n"
           "client pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
           "socks pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n command: connect\n}\n";
}

// extra goes last, after a line break, so it starts on its own line and must bring its own line
// end.
std::string tinyproxyConfig(uint16_t port, const std::string& extra)
{
    return "Port " + std::to_string(port) +
           "\nListen 127.0.0.1\nTimeout 600\nAllow 127.0.0.1\nMaxClients 20\n"
           "LogLevel Info\n" +
           extra;
}

// Each test starts one proxy first and then calls exchange or refusal. Until then proxyPort is 0
// and there is nothing to connect to.
class TmblRealProxyTest : public TmblNetTest
{
protected:
    void startDante(const char* method)
    {
        std::string program = ProxyProcess::locate("danted");
        ASSERT_FALSE(program.empty()) << "dante-server is missing: run scripts/setup";
        // The port is picked before the start because the configuration text and start itself both
        // need it.
        proxyPort = ProxyProcess::freePort();
        ASSERT_TRUE(
            proxy.start(program, {"-f", "@CONFIG@", "-N", "1"}, danteConfig(proxyPort, method), proxyPort))
            << proxy.output();
    }

    void startTinyproxy(const std::string& extra = "")
    {
        std::string program = ProxyProcess::locate("tinyproxy");
        ASSERT_FALSE(program.empty()) << "tinyproxy is missing: run scripts/setup";
        proxyPort = ProxyProcess::freePort();
        ASSERT_TRUE(
            proxy.start(program, {"-d", "-c", "@CONFIG@"}, tinyproxyConfig(proxyPort, extra), proxyPort))
            << proxy.output();
    }

    // Gives an empty string when the file cannot be opened, which the caller takes as missing.
    // getline drops the line end, which would otherwise become part of the password.
    static std::string socksPassword()
    {
        std::ifstream in(kSocksSecret);
        std::string pw;
        std::getline(in, pw);
        return pw;
    }

    // Connects through the proxy to the server, then exchanges one frame each way.
    void exchange(const ZxConnParams& params, const char* host, uint32_t address)
    {
        SocketRecord* r;
        RecordingSocket* s = make(r);
        // Zero says only that the attempt has begun; the outcome arrives through the hooks while
        // the pump runs.
        ASSERT_EQ(s->Connect(host, address, server.portNet(), params), 0u);
        ASSERT_TRUE(pump->until([r] { return r->established > 0 || r->ended(); })) << proxy.output();
        ASSERT_EQ(r->established, 1) << (r->connectFailed.empty() ? 0 : r->connectFailed[0])
                                     << proxy.output();
        // The connection accepted here is the proxy's, not the socket's own.
        PeerConnection peer = server.accept();
        ASSERT_TRUE(peer.valid());
        s->Send(4, "ping", 0, nullptr);
        // Five bytes of frame head and length, plus the four of ping.
        ASSERT_TRUE(peerReceives(peer, 9));
        // The whole of what the server received is compared, so a handshake byte passed on by
        // mistake would fail here.
        EXPECT_EQ(peer.received(), "\x81\x00\x00\x00\x04ping"s);
        // Number 1 again: each direction counts its own frames.
        peer.send("\x81\x00\x00\x00\x04pong"s);
        ASSERT_TRUE(pump->until([r] { return !r->messages.empty() || r->ended(); }));
        EXPECT_EQ(r->messages, std::vector<std::string>{"pong"});
    }

    // Expects the attempt to fail and returns its first code, or 0 if none was reported. It uses
    // EXPECT throughout because gtest's ASSERT macros need a function that returns void.
    uint32_t refusal(const ZxConnParams& params, const char* host, uint32_t address)
    {
        SocketRecord* r;
        RecordingSocket* s = make(r);
        EXPECT_EQ(s->Connect(host, address, server.portNet(), params), 0u);
        EXPECT_TRUE(pump->until([r] { return r->established > 0 || r->ended(); }));
        EXPECT_EQ(r->established, 0);
        return r->connectFailed.empty() ? 0 : r->connectFailed[0];
    }

    ProxyProcess proxy;
    uint16_t proxyPort = 0;
    LoopbackListener server;
    // In network byte order, as Connect takes it.
    const uint32_t loopback = inet_addr("127.0.0.1");
};

TEST_F(TmblRealProxyTest, Socks4ThroughDante)
{
    startDante("none");
    exchange(ZxConnParams("127.0.0.1", proxyPort, "tester"), "", loopback);
}

TEST_F(TmblRealProxyTest, Socks5ThroughDante)
{
    startDante("none");
    exchange(ZxConnParams("127.0.0.1", proxyPort, 0, "", "", 1), "", loopback);
    // The proxy resolves the server's name.
    exchange(ZxConnParams("127.0.0.1", proxyPort, 0, "", "", 0), "localhost", ZxConnParams::kUnresolved);
}

TEST_F(TmblRealProxyTest, Socks5WithUserAndPasswordThroughDante)
{
    std::string password = socksPassword();
    ASSERT_FALSE(password.empty()) << kSocksSecret << " is missing or unreadable: run scripts/setup as root";
    startDante("username");
    // The right login comes first and shows that the account works, so the refusal with one extra
    // letter can only be due to the password.
    exchange(ZxConnParams("127.0.0.1", proxyPort, 1, kSocksUser, password.c_str(), 1), "", loopback);
    EXPECT_EQ(refusal(ZxConnParams("127.0.0.1", proxyPort, 1, kSocksUser, (password + "x").c_str(), 1), "",
                      loopback),
              kTmblProxyRefused);
    // Without offering the user-name method: dante has no method in common.
    EXPECT_EQ(refusal(ZxConnParams("127.0.0.1", proxyPort, 0, "", "", 1), "", loopback), kTmblProxyRefused);
}

TEST_F(TmblRealProxyTest, Socks4RefusedByADanteThatWantsPasswords)
{
    startDante("username");
    uint32_t code = refusal(ZxConnParams("127.0.0.1", proxyPort, "tester"), "", loopback);
    // dante answers SOCKS4 it cannot serve with a rejection, or drops the connection.
    EXPECT_TRUE(code == kTmblProxyRefused || code == kTmblConnectionLost || code == kTmblConnectionReset)
        << code;
}

TEST_F(TmblRealProxyTest, HttpConnectThroughTinyproxy)
{
    startTinyproxy();
    // The parameters take the port in host order, while exchange passes Connect the same port in
    // network order. With the address unresolved, the CONNECT line carries the text 127.0.0.1.
    exchange(ZxConnParams("127.0.0.1", proxyPort, server.port()), "127.0.0.1", ZxConnParams::kUnresolved);
}

TEST_F(TmblRealProxyTest, HttpConnectRefusedByTinyproxy)
{
    // tinyproxy then tunnels to port 443 only, so it answers the request for the server's port
    // with an HTTP error.
    startTinyproxy("ConnectPort 443\n");
    EXPECT_EQ(
        refusal(ZxConnParams("127.0.0.1", proxyPort, server.port()), "127.0.0.1", ZxConnParams::kUnresolved),
        kTmblProxyRefused);
}

} // namespace
