// kesto's main frame signing on through a real SOCKS5 proxy (dante, started by the test on a
// free loopback port) that asks for the user and password of the account scripts/setup makes.

#include "lib/tmbl/TmblDebug.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/buddylist/frame/DanteSocks5.h"

using namespace frametest;

namespace {

TEST_F(FrameTest, TheSignOnGoesThroughASocks5ProxyWithUserAndPassword)
{
    ProxyProcess proxy;
    uint16_t proxyPort = 0;
    std::string password;
    StartDante(proxy, proxyPort, password);
    if (HasFatalFailure())
        return;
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
