// The list of navigations to the suite's schemes that Chromium reported before the page did: a
// page raising them without end, in any frame, with addresses of any length, keeps it small.

#include "platform/browser/OwnSchemeReports.h"

#include <gtest/gtest.h>

#include <string>

namespace win::browser {
namespace {

TEST(OwnSchemeReportsTest, ThePagesOwnReportFindsChromiumsOnce)
{
    OwnSchemeReports reports;
    reports.Add("F1", "zx://a", 0);
    EXPECT_FALSE(reports.Take("F2", "zx://a", 1)) << "another frame's";
    EXPECT_FALSE(reports.Take("F1", "zx://b", 1));
    EXPECT_TRUE(reports.Take("F1", "zx://a", 1));
    EXPECT_FALSE(reports.Take("F1", "zx://a", 1)) << "taken once";
}

TEST(OwnSchemeReportsTest, FewAreKeptPerFrameAndInAllEachCutAndOnlyForAWhile)
{
    const std::string huge(1 << 20, 'x');
    struct Case
    {
        const char* what;
        int frames;
        int perFrame;
        uint64_t stepMs;
        size_t kept;
    };
    const Case cases[] = {
        {"one frame steered without end", 1, 1000, 0, OwnSchemeReports::kPerFrame},
        {"many frames", 100, 2, 0, OwnSchemeReports::kInAll},
        {"a report a second", 1, 50, 1000, OwnSchemeReports::kPerFrame},
        {"slower than they are kept", 3, 10, OwnSchemeReports::kKeptMs, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnSchemeReports reports;
        uint64_t now = 100;
        for (int i = 0; i < c.perFrame; ++i)
            for (int f = 0; f < c.frames; ++f, now += c.stepMs)
                reports.Add("F" + std::to_string(f), "zx://" + huge + std::to_string(i), now);
        EXPECT_EQ(reports.Count(), c.kept);
    }

    // A cut address still finds its report; one that differs only beyond the cut does too.
    OwnSchemeReports reports;
    reports.Add("F", "zx://" + huge + "1", 0);
    EXPECT_TRUE(reports.Take("F", "zx://" + huge + "2", 1));
    // Kept only for a while.
    reports.Add("F", "zx://late", 0);
    EXPECT_FALSE(reports.Take("F", "zx://late", OwnSchemeReports::kKeptMs));
    // Forgotten with the frame.
    reports.Add("F", "zx://a", 0);
    reports.Add("G", "zx://a", 0);
    reports.ForgetFrame("F");
    EXPECT_FALSE(reports.Take("F", "zx://a", 1));
    EXPECT_TRUE(reports.Take("G", "zx://a", 1));
}

} // namespace
} // namespace win::browser
