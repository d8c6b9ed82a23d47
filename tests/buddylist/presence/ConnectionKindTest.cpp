// The connection kind of the settings reaches the front end as the matching parameters.

#include "buddylist/core/CSettings.h"
#include "buddylist/presence/ConnectionKind.h"
#include "buddylist/service/CServiceLink.h"
#include "buddylist/service/ZxApi.h"
#include "buddylist/service/ZxApiCallbackSession.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

// Sets a kind of connection in the settings, applies it, and reads the outcome from the parameters
// of the one shared ZxApiCallbackSession. Settings and link serve all the cases in turn, so a
// direct connection after a SOCKS one also shows that the old host, user and password were
// cleared.
TEST(ConnectionKindTest, EachKindReachesTheFrontEndAsItsParameters)
{
    struct Case
    {
        int32_t useSocksProxy;
        int32_t protocol;
        uint32_t kind;
        const char* proxyHost;
        uint16_t proxyPort; // host order
        uint16_t targetPort;
        const char* user;
        const char* password;
    } cases[] = {
        {0, 0, ZxConnParams::Direct, "", 0, 0, "", ""},
        {1, 0, ZxConnParams::Socks4, "socks.test", 1080, 0, "joe4", ""},
        {1, 5, ZxConnParams::Socks5, "socks.test", 1080, 0, "joe5", "s3cret"},
        {2, 0, ZxConnParams::Direct, "", 0, 21, "", ""},
        {3, 0, ZxConnParams::HttpConnect, "proxy.test", 8080, 443, "", ""},
    };
    // The values of all kinds are filled in together, so a case also shows which ones it must
    // leave out: SOCKS 4 passes on a user but no password.
    CSettings settings;
    settings.SetServer("socks.test");
    settings.SetPort(1080);
    settings.Set4UserId("joe4");
    settings.Set5NamePassword(1);
    settings.Set5Name("joe5");
    settings.Set5Password("s3cret");
    settings.SetHttpsServer("proxy.test");
    settings.SetHttpsPort(8080);
    CServiceLink link;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useSocksProxy * 10 + c.protocol);
        settings.SetUseSocksProxy(c.useSocksProxy);
        settings.SetProtocol(c.protocol);
        ApplyConnectionKind(settings, link);
        const ZxConnParams& p = ZxApiCallbackSession::Instance().params;
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.proxyHost, c.proxyHost);
        EXPECT_EQ(ntohs(p.proxyPort), c.proxyPort);
        // For HttpConnect the target port is held in host order, 443 as it stands; the other kinds
        // hold it in network order.
        EXPECT_EQ(c.kind == ZxConnParams::HttpConnect ? p.targetPort : ntohs(p.targetPort), c.targetPort);
        EXPECT_EQ(p.user, c.user);
        EXPECT_EQ(p.password, c.password);
    }
    // The parameters outlive this test, so they are put back to a direct connection for whatever
    // runs next.
    zxApiUseDirect();
}

} // namespace
