// The service frame's events behind a view's filter chain: a place link followed in the service
// frame tells the directory program; the other links, and what a page load reports, do not.

#include "client/browser/frames/CServiceFrameEvents.h"

#include "client/browser/frames/IServiceFrameOwner.h"
#include "client/browser/view/CBrowser.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"

#include <gtest/gtest.h>

namespace serviceeventstest {

struct CountingOwner : IServiceFrameOwner
{
    void NotifyDirectory() override { ++notices; }
    int notices = 0;
};

TEST(CServiceFrameEventsTest, OnlyAPlaceLinkTellsTheDirectory)
{
    struct Case
    {
        const char* address;
        int notices;
    };
    const Case cases[] = {
        {"zx:///?place=Room", 1},
        {"zxs://x/?Guest=yes", 0},
        {"http://h/page.htm", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        browsertest::RecordingBrowserHost host;
        CountingOwner owner;
        CServiceFrameEvents events(owner);
        CBrowser view(host);
        view.SetEvents(&events);
        view.FilterUrl(c.address, LinkOrigin::Clicked("http://h"));
        events.OnPageChanged("http://h/a", "A");
        events.OnTitle("http://h/a", "A", 1);
        events.OnDownloadComplete(0);
        EXPECT_EQ(owner.notices, c.notices);
        EXPECT_TRUE(events.IsServiceFrame());
    }
}

} // namespace serviceeventstest
