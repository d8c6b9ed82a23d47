/*
 * Checks what the constructors of the connection parameters store for a direct connection (kind 0)
 * and for three proxy forms (kinds 1 to 3), and which strings two helpers accept as a dotted
 * address or as a host name for a request. The cases pin the byte order of the ports and when the
 * proxy address stays unresolved.
 */
#include "lib/tmbl/ZxConnParams.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>

namespace {

TEST(ZxConnParams, ConstructionForms)
{
    ZxConnParams direct(1533);
    EXPECT_EQ(direct.kind, 0u);
    EXPECT_EQ(direct.targetPort, htons(1533));
    EXPECT_EQ(direct.proxyAddress, ZxConnParams::kUnresolved);
    EXPECT_EQ(direct.resolveLocally, 1u);

    ZxConnParams s4("192.168.7.1", 1080, "id");
    EXPECT_EQ(s4.kind, 1u);
    EXPECT_EQ(s4.proxyPort, htons(1080));
    EXPECT_EQ(s4.proxyAddress, inet_addr("192.168.7.1"));
    EXPECT_EQ(s4.targetPort, 0);

    ZxConnParams s5("proxy.example", 1080, 1, "u", "p", 2);
    EXPECT_EQ(s5.kind, 2u);
    EXPECT_EQ(s5.proxyAddress, ZxConnParams::kUnresolved); // not dotted
    s5.setProxyAddress(inet_addr("10.0.0.9"));
    EXPECT_EQ(s5.proxyAddress, inet_addr("10.0.0.9"));
    EXPECT_EQ(s5.resolveLocally, 2u);

    // The cast gives the third argument the type of a port, and it comes back unswapped, while the
    // direct form above holds htons(1533).
    ZxConnParams http("10.0.0.1", 8080, uint16_t(1533));
    EXPECT_EQ(http.kind, 3u);
    EXPECT_EQ(http.targetPort, 1533); // host order: it goes into the request line

    struct Dotted
    {
        const char* text;
        bool valid;
    };
    // A group too few or too many, a group over 255, a trailing space, a four-digit group, an
    // empty string and letters must all give kUnresolved.
    const Dotted dotted[] = {{"1.2.3.4", true},    {"1.2.3", false},    {"1.2.3.4.5", false},
                             {"256.1.1.1", false}, {"1.2.3.4 ", false}, {"0001.2.3.4", false},
                             {"", false},          {"a.b.c.d", false}};
    for (const auto& d : dotted)
        EXPECT_EQ(tmblDottedAddress(d.text) != ZxConnParams::kUnresolved, d.valid) << d.text;
}

TEST(ZxConnParams, HostNamesThatMayGoIntoARequest)
{
    struct Case
    {
        // A std::string built with a length keeps the zero byte of the last case; a plain C string
        // would end at "nul".
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"chat.example", true},
        {"a-b.c-d.example", true},
        {"127.0.0.1", true},
        {std::string(255, 'h'), true},
        {std::string(256, 'h'), false},
        {"", false},
        {"evil\r\nHost: x", false},
        {"a b", false},
        {"a/b", false},
        {"user@host", false},
        {"host:80", false},
        {std::string("nul\0byte", 8), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmblIsRequestSafeHost(c.name), c.safe) << c.name;
}

} // namespace
