/*
 * Picks the indicator an avatar window shows, if any.
 */
#include "client/room/AvatarOverlays.h"

namespace {

constexpr int kSmallIndicatorBelowWidth = 50;
constexpr IndicatorPair kLargeIndicator{143, 269, 16};
constexpr IndicatorPair kSmallIndicator{270, 271, 12};

} // namespace

std::optional<IndicatorPair> ChooseIndicator(bool indicatorOn, bool ignored, int windowWidth)
{
    if (!indicatorOn || ignored)
        return std::nullopt;
    // A window 49 wide gets the small pair, one 50 wide the large.
    return windowWidth < kSmallIndicatorBelowWidth ? kSmallIndicator : kLargeIndicator;
}
