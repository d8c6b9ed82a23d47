// Which pages may raise login and action links: the local pages of the home folder among them.

#include "client/browser/links/LinkOrigin.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkOriginTest, LocalPagesOnlyInsideTheHomeFolderWhateverTheEscapes)
{
    const TrustedPages trusted{"/home/zx", "chat.example.com", {}, "example.org", ""};
    struct Case
    {
        const char* page;
        bool trusted;
    };
    constexpr Case cases[] = {
        {"file:///home/zx/welcome.htm", true},
        {"/home/zx/pages/a%20b.htm", true},
        {"file:///home/zx/../../tmp/x.htm", false},
        // The page loader decodes escapes, so an escaped ".." climbs out as well.
        {"file:///home/zx/%2e%2e/%2e%2e/tmp/x.htm", false},
        {"file:///home/zx/%2E%2e/x.htm", false},
        {"file:///home/zx/.%2e/x.htm", false},
        {"file:///home/zx/%2e./x.htm", false},
        {"/home/zx/%2e%2E/x.htm", false},
        // A decoded zero byte does not end the path before the "..".
        {"file:///home/zx/%00/%2e%2e/x.htm", false},
        {"file:///home/zx/%2e/x.htm", true},
        {"file:///home/zxother/x.htm", false},
        {"file:///tmp/x.htm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTrustedLinkOrigin(LinkOrigin::Clicked(c.page), trusted, /*forAction=*/false), c.trusted)
            << c.page;
}

// An auditorium place's page lets its own origin raise action links, not every page of its host:
// another port or scheme of that host is somebody else's.
TEST(LinkOriginTest, TheAuditoriumsPageCountsForActionsByItsOrigin)
{
    const TrustedPages trusted{"/home/zx",
                               "chat.example.com",
                               {"http://chat.example.com/signon"},
                               "example.org",
                               "http://events.example.net:8080/show.htm"};
    struct Case
    {
        const char* page;
        bool trusted;
    };
    constexpr Case cases[] = {
        {"http://events.example.net:8080", true},   {"http://EVENTS.example.net:8080/other.htm", true},
        {"http://events.example.net:9090", false},  {"http://events.example.net", false},
        {"https://events.example.net:8080", false}, {"http://other.example.net:8080", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTrustedLinkOrigin(LinkOrigin::Clicked(c.page), trusted, /*forAction=*/true), c.trusted)
            << c.page;
        EXPECT_FALSE(IsTrustedLinkOrigin(LinkOrigin::Clicked(c.page), trusted, /*forAction=*/false))
            << c.page;
    }
    // A page on the default port is one origin with its address written without the port.
    const TrustedPages plain{"/home/zx",
                             "chat.example.com",
                             {"http://chat.example.com/signon"},
                             "example.org",
                             "http://events.example.net/show.htm"};
    EXPECT_TRUE(IsTrustedLinkOrigin(LinkOrigin::Clicked("http://events.example.net:80"), plain, true));
    EXPECT_FALSE(IsTrustedLinkOrigin(LinkOrigin::Clicked("http://events.example.net:8080"), plain, true));
}

} // namespace
