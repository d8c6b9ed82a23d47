// The service frame's bookkeeping: which addresses name the same page, and which visited page is
// kept as the last one. The directory channel's comparison shares the port step.

#include "client/browser/frames/IServicePageLog.h"
#include "client/browser/frames/ServicePages.h"
#include "client/browser/links/DirectoryChannel.h"

#include <gtest/gtest.h>

namespace {

TEST(ServicePagesTest, UrlsMatchApartFromCaseAndADefaultPortEndingTheHost)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool match;
    };
    const Case cases[] = {
        {"http://h/x", "http://h/x", true},
        {"http://h:80/x", "http://h/x", true},
        {"http://h:8080/x", "http://h/x", true},
        {"http://h:8080", "http://h", true},
        {"http://h:80?a=1", "http://h?a=1", true},
        {"http://h:80#top", "http://h#top", true},
        {"HTTP://H/X", "http://h/x", true},
        {"http://h:8000/x", "http://h00/x", false}, // a longer port is a port
        {"http://h:8000/x", "http://h/x", false},
        {"http://h/a:80/x", "http://h/a/x", false}, // ":80" in the path stays
        {"http://h:81/x", "http://h/x", false},
        {"", "", false},
        {"http://h/x", "", false},
        {"http://h/x/", "http://h/x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlsMatch(c.first, c.second), c.match) << c.first << " / " << c.second;
        EXPECT_EQ(UrlsMatch(c.second, c.first), c.match) << c.second << " / " << c.first;
    }
    // The directory channel's own rule: the port step, case, and one trailing '/'.
    EXPECT_TRUE(IsSamePage("http://H:80/x/", "http://h/x"));
    EXPECT_FALSE(IsSamePage("http://h:8000/x", "http://h00/x"));
    EXPECT_FALSE(IsSamePage("http://h/a:80/x", "http://h/a/x"));
}

TEST(ServicePagesTest, AVisitedPageIsKeptUnlessItIsOneOfTheServersServicePages)
{
    struct Log : IServicePageLog
    {
        std::vector<std::string> ServicePages() override
        {
            return {"http://dir.example/home.htm", "", "http://dir.example:8080/events.htm"};
        }
        void SetLastUrl(const std::string& address) override { last.push_back(address); }
        std::vector<std::string> last;
    } log;
    for (const char* address : {"http://dir.example/list.htm", "http://DIR.example:80/home.htm",
                                "http://dir.example/events.htm", "http://dir.example:8000/home.htm",
                                "/home/runner/.kivrooms/blank.htm", "file:///home/runner/.kivrooms/blank.htm",
                                "HTTPS://dir.example/secure.htm"})
        NoteVisitedUrl(address, log);
    // The local blank page a closed frame loads is not kept.
    EXPECT_EQ(log.last, (std::vector<std::string>{"http://dir.example/list.htm", "http://dir.example:8000/home.htm",
                                                  "HTTPS://dir.example/secure.htm"}));
}

} // namespace
