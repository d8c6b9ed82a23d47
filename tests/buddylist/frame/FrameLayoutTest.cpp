// The main frame's layout rule over a table of client sizes, and its tracking size and default
// placement.

#include "buddylist/frame/FrameLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace {

// The width centres the banner in the 174-pixel client: (174 - 122) / 2 = 26, the left edge
// expected below. The height fixes the panel's top: 6 + 23 + 6 = 35.
constexpr int kBannerWidth = 122;
constexpr int kBannerHeight = 23;
// Wider than the 174-pixel client, so an expected right edge of 190 shows that the strip keeps its
// own width.
constexpr int kStripWidth = 190;

bool SameRect(const win::RECT& a, const win::RECT& b)
{
    return std::tie(a.left, a.top, a.right, a.bottom) == std::tie(b.left, b.top, b.right, b.bottom);
}

std::string Shown(const win::RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

TEST(FrameLayoutTest, PlacesBannerPanelAndStripAroundTheStatusBar)
{
    struct Case
    {
        int clientHeight, statusBar, stripHeight;
        bool bannerShown;
        // The bottom edge is height - bar - strip - 6, as in 400 - 20 - 16 - 6 = 358. At height 76
        // that would be 34, above the top edge, so it is held at 35.
        win::RECT panel;
        bool stripShown;
        win::RECT strip;
    };
    // Banner shown from h + 12 + bar; strip shown from h + 18 + bar + strip; the panel fills what
    // lies between and never gets a negative height.
    const Case cases[] = {
        {400, 20, 16, true, {0, 35, 174, 358}, true, {0, 364, kStripWidth, 380}},
        {400, 0, 16, true, {0, 35, 174, 378}, true, {0, 384, kStripWidth, 400}},
        {400, 20, 0, true, {0, 35, 174, 374}, true, {0, 380, kStripWidth, 380}},
        {77, 20, 16, true, {0, 35, 174, 35}, true, {0, 41, kStripWidth, 57}},
        {76, 20, 16, true, {0, 35, 174, 35}, false, {0, 40, kStripWidth, 56}},
        {55, 20, 16, true, {0, 35, 174, 35}, false, {0, 19, kStripWidth, 35}},
        {54, 20, 16, false, {0, 35, 174, 35}, false, {0, 18, kStripWidth, 34}},
        {57, 0, 16, true, {0, 35, 174, 35}, true, {0, 41, kStripWidth, 57}},
        {35, 0, 16, true, {0, 35, 174, 35}, false, {0, 19, kStripWidth, 35}},
        {34, 0, 16, false, {0, 35, 174, 35}, false, {0, 18, kStripWidth, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.clientHeight << ", bar " << c.statusBar
                                        << ", strip " << c.stripHeight);
        // The values are client width and height, banner width and height, status bar height,
        // strip width and height. All are ints, so a swapped pair would still compile.
        const FrameLayout layout = LayOutFrame(
            {174, c.clientHeight, kBannerWidth, kBannerHeight, c.statusBar, kStripWidth, c.stripHeight});
        // The banner's rectangle does not depend on the client height and is filled in even when
        // bannerShown is false.
        EXPECT_TRUE(SameRect(layout.banner, {26, 6, 26 + kBannerWidth, 6 + kBannerHeight}))
            << Shown(layout.banner);
        EXPECT_EQ(layout.bannerShown, c.bannerShown);
        EXPECT_TRUE(SameRect(layout.panel, c.panel)) << Shown(layout.panel);
        EXPECT_EQ(layout.stripShown, c.stripShown);
        // The strip is measured up from the status bar even while hidden: height 54 puts its top
        // at 54 - 20 - 16 = 18.
        EXPECT_TRUE(SameRect(layout.strip, c.strip)) << Shown(layout.strip);
    }
}

TEST(FrameLayoutTest, TrackingWidthIsFixedByTheFramePictureAndHeightHasAFloor)
{
    // The width comes out 12 above the argument; the minimum height is checked for this one width.
    const FrameTracking tracking = FrameTrackingSize(190);
    EXPECT_EQ(tracking.width, 202);
    EXPECT_EQ(tracking.minHeight, 300);
}

TEST(FrameLayoutTest, OnlyTheDefaultRectangleIsSizedFromTheBanner)
{
    struct Case
    {
        // Exactly (0, 0, 10, 10) counts as the default. One pixel more, as in (0, 0, 10, 11), or
        // another tiny rectangle comes back unchanged.
        win::RECT stored;
        // Without a banner height even the default rectangle is returned as stored.
        std::optional<int> bannerHeight;
        win::RECT placed;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, kBannerHeight, {0, 0, 186, 480}},
        {{0, 0, 10, 10}, 100, {0, 0, 186, 600}},
        {{0, 0, 10, 10}, std::nullopt, {0, 0, 10, 10}},
        {{40, 50, 45, 52}, kBannerHeight, {40, 50, 45, 52}},
        {{0, 0, 10, 11}, kBannerHeight, {0, 0, 10, 11}},
        {{300, 200, 502, 700}, kBannerHeight, {300, 200, 502, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.stored));
        const win::RECT placed = FramePlacement(c.stored, c.bannerHeight);
        EXPECT_TRUE(SameRect(placed, c.placed)) << Shown(placed);
    }
}

} // namespace
