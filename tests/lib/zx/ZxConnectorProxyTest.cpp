// The session start through the SOCKS5 proxy the transport tests use (dante, started by the
// test on a free loopback port).

#include "lib/zx/ZxConnector.h"

#include "tests/lib/tmbl/ProxyProcess.h"
#include "tests/lib/zx/ZxConnectorFixture.h"

#include <string>

namespace {

using zxserver::hexBytes;
using zxtest::ServerScript;

std::string socks5Config(uint16_t port)
{
    return "logoutput: @DIR@/sockd.log\n"
           "internal: 127.0.0.1 port = " +
           std::to_string(port) +
           "\n"
           "external: 127.0.0.1\n"
           "clientmethod: none\n"
           "socksmethod: none\n"
           "user.privileged: root\n"
           "user.unprivileged: nobody\n"
           "client pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
           "socks pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n command: connect\n}\n";
}

class ZxConnectorProxyTest : public ZxConnectorFixture
{
protected:
    ProxyProcess proxy;
};

TEST_F(ZxConnectorProxyTest, SessionStartsThroughSocks5)
{
    std::string program = ProxyProcess::locate("danted");
    ASSERT_FALSE(program.empty()) << "dante-server is missing: run scripts/setup";
    uint16_t proxyPort = ProxyProcess::freePort();
    ASSERT_TRUE(proxy.start(program, {"-f", "@CONFIG@", "-N", "1"}, socks5Config(proxyPort), proxyPort))
        << proxy.output();

    startServer().addScript(
        ServerScript()
            .firstFrame()
            .expect("00 00 00 | 00 03 00 01 01 00")
            .send(hexBytes("00 00 00 | 00 03 00 01 | 00 00 | 00 01 | 00 03 e8 00 01 'P'")));
    // Through a proxy the server port is the connector's own (ZXS_PORT_NUM).
    home.writeDebugIni("ZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    tmblResetDebugCache();
    ZxConnParams socks5("127.0.0.1", proxyPort, 0, "", "", 1);
    ASSERT_EQ(connector->connect("127.0.0.1", socks5), 0u);
    ASSERT_TRUE(until([&] { return connectedOrEnded(); })) << proxy.output();
    ASSERT_EQ(connector->connectedCount, 1) << heard() << proxy.output();
    EXPECT_TRUE(server->problems().empty()) << server->problems()[0];
    EXPECT_EQ(connector->namedValues().find(1000)->text, "P");
    EXPECT_EQ(connector->params().proxyAddress, address("127.0.0.1"));
    // The server saw the proxy's connection: its first frame named the proxy's address.
    EXPECT_EQ(connector->session()->mainChannel()->ownAddress(), address("127.0.0.1"));
}

} // namespace
