/*
 * Works out the frame's geometry from plain numbers, without touching a window. LayOutFrame places
 * the banner and panel from the top and the strip from the bottom, while FrameTrackingSize and
 * FramePlacement give the size limits and the starting rectangle.
 */
#include "buddylist/frame/FrameLayout.h"

#include <algorithm>

namespace {
constexpr int kFrameMargin = 6;
constexpr int kBannerCentreX = 87;
constexpr int kTrackingExtraWidth = 12;
constexpr int kMinFrameHeight = 300;
constexpr int kDefaultFrameWidth = 186;
constexpr int kDefaultHeightInBanners = 6;
// Six banners make 138 pixels, below the frame's smallest height, which leaves the list three or
// four names: a first start opens tall enough for a list of some fifteen.
constexpr int kDefaultFrameHeight = 480;
constexpr win::RECT kStoredDefault{0, 0, 10, 10};
} // namespace

FrameLayout LayOutFrame(const FrameLayoutSizes& s)
{
    FrameLayout layout;
    const int h = s.bannerHeight;
    const int bannerX = kBannerCentreX - s.bannerWidth / 2;
    layout.banner = {bannerX, kFrameMargin, bannerX + s.bannerWidth, kFrameMargin + h};
    layout.bannerShown = s.clientHeight >= h + 2 * kFrameMargin + s.statusBarHeight;

    const int panelTop = h + 2 * kFrameMargin;
    // With a client height of 480, a banner of 23, and a bar and strip of 20 each, the panel gets
    // 480 - 81 = 399 and runs from 35 to 434, 6 above the strip at 440.
    const int panelHeight = s.clientHeight - (3 * kFrameMargin + h + s.statusBarHeight + s.stripHeight);
    layout.panel = {0, panelTop, s.clientWidth, panelTop + std::max(panelHeight, 0)};

    // This is the height at which panelHeight reaches 0, so the strip hides just when the panel
    // would turn negative.
    layout.stripShown = s.clientHeight >= h + 3 * kFrameMargin + s.statusBarHeight + s.stripHeight;
    const int stripTop = s.clientHeight - s.statusBarHeight - s.stripHeight;
    layout.strip = {0, stripTop, s.stripWidth, stripTop + s.stripHeight};
    return layout;
}

FrameTracking FrameTrackingSize(int framePictureWidth)
{
    return {framePictureWidth + kTrackingExtraWidth, kMinFrameHeight};
}

win::RECT FramePlacement(const win::RECT& stored, std::optional<int> bannerHeight)
{
    const bool isDefault = stored.left == kStoredDefault.left && stored.top == kStoredDefault.top &&
                           stored.right == kStoredDefault.right && stored.bottom == kStoredDefault.bottom;
    if (!isDefault || !bannerHeight)
        return stored;
    // The 480 floor wins until a banner is taller than 80 pixels.
    return {stored.left, stored.top, stored.left + kDefaultFrameWidth,
            stored.top + std::max(kDefaultHeightInBanners * *bannerHeight, kDefaultFrameHeight)};
}
