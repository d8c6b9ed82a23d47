// Which server an address names, as the favourites check compares them.

#include "platform/shell/CurlLibrary.h"
#include "platform/shell/HttpAddress.h"

#include <gtest/gtest.h>

namespace {

// A program that uses the shell loads the transfer library and the many libraries it brings
// only when it first reads an address (this case runs in a process of its own).
TEST(HttpAddressTest, TheLibraryIsLoadedWithTheFirstAddressReadNotBefore)
{
    ASSERT_FALSE(win::CurlLoaded());
    auto parts = win::ParseHttpAddress("http://Host.Example:8080/a");
    EXPECT_TRUE(win::CurlLoaded());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, "host.example");
    EXPECT_EQ(parts->port, "8080");
}

TEST(HttpAddressTest, SameServerComparesSchemeHostWithoutCaseAndTheNamedPort)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool same;
    };
    const Case cases[] = {
        {"https://www.example.test/fav.ini", "HTTPS://WWW.Example.Test/login", true},
        // Plain http is not the server that an https address names, either way round.
        {"http://www.example.test/fav.ini", "https://www.example.test/login", false},
        {"https://www.example.test/fav.ini", "http://www.example.test/login", false},
        {"www.example.test/fav.ini", "https://www.example.test/", false},
        {"www.example.test/fav.ini", "http://www.example.test/", true},
        {"http://www.example.test:8080/x", "http://www.example.test:8080/y", true},
        {"http://www.example.test:8080/x", "http://www.example.test/y", false},
        {"http://www.example.test/x", "http://example.test/x", false},
        // The text before "@" is a user name, not the host.
        {"http://www.example.test@evil.test/fav.ini", "http://www.example.test/", false},
        {"http://www.example.test.evil.test/", "http://www.example.test/", false},
        {"http://www.example.test/", "", false},
        {"", "", false},
        {"file:///www.example.test/", "http://www.example.test/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::IsSameHttpServer(c.first, c.second), c.same) << c.first << " / " << c.second;
}

TEST(HttpAddressTest, PartsOfAnAddress)
{
    auto parts = win::ParseHttpAddress("HTTPS://User:Pw@Host.Example:444/a?b#c");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "host.example");
    EXPECT_EQ(parts->port, "444");
    EXPECT_FALSE(win::ParseHttpAddress("ftp://host.example/"));
    // Without a scheme an address is read as http, whatever the library's own default.
    for (const char* address : {"host.example/a", "host.example:8080/a"}) {
        parts = win::ParseHttpAddress(address);
        ASSERT_TRUE(parts) << address;
        EXPECT_EQ(parts->scheme, "http") << address;
    }
}

} // namespace
