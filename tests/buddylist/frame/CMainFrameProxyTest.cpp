// kesto's main frame signing on through a real SOCKS5 proxy (dante, started by the test on a
// free loopback port) that asks for the user and password of the account scripts/setup makes.

#include "lib/tmbl/TmblDebug.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/lib/tmbl/ProxyProcess.h"

#include <fstream>

using namespace frametest;

namespace {

constexpr const char* kSocksUser = "zxsockstest";
constexpr const char* kSocksSecret = "/var/lib/vezivazod-tests/socks-password";

std::string DanteConfig(uint16_t port)
{
    return "logoutput: @DIR@/sockd.log\n"
           "internal: 127.0.0.1 port = " +
           std::to_string(port) +
           "\nexternal: 127.0.0.1\n"
           "clientmethod: none\n"
           "socksmethod: username\n"
           "user.privileged: root\n"
           "user.unprivileged: nobody\n"
           "client pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
           "socks pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n command: connect\n}\n";
}

TEST_F(FrameTest, TheSignOnGoesThroughASocks5ProxyWithUserAndPassword)
{
    std::string password;
    std::getline(std::ifstream(kSocksSecret), password);
    ASSERT_FALSE(password.empty()) << kSocksSecret << " is missing or unreadable: run scripts/setup as root";
    const std::string program = ProxyProcess::locate("danted");
    ASSERT_FALSE(program.empty()) << "dante-server is missing: run scripts/setup";
    ProxyProcess proxy;
    const uint16_t proxyPort = ProxyProcess::freePort();
    ASSERT_TRUE(proxy.start(program, {"-f", "@CONFIG@", "-N", "1"}, DanteConfig(proxyPort), proxyPort))
        << proxy.output();
    StartFrame(true, {}, [&](CSettings& s) {
        s.SetUseSocksProxy(1);
        s.SetProtocol(1);
        s.SetServer("127.0.0.1");
        s.SetPort(proxyPort);
        s.Set5NamePassword(1);
        s.Set5Name(kSocksUser);
        s.Set5Password(password);
        s.Set5NameResolution(1);
    });
    // Through a proxy the server's port is the library's own setting.
    home.write("TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
    tmblResetDebugCache();
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0) << proxy.output();
    // dante lets nobody through without the account's name and password.
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
}

} // namespace
