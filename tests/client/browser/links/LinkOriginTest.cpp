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

} // namespace
