/*
 * Works out a table window's size by two separate rules, one for creation and one for placement.
 * Both shrink by the same cut factor without large avatars, but only placement limits the sides,
 * and the two add their 2-pixel margin in different cases.
 */
#include "client/room/files/GameTableSize.h"

#include "client/core/settings/DecimalPrefix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTableScale = 0.75;
constexpr int kLargestTableSide = 150;

int ScaledTableSide(int side)
{
    // Cuts towards zero: 150 gives 112.5 and so 112.
    return int(std::trunc(side * kTableScale));
}

// A decimal attribute as the table's window reads it: anything after the number ignored, 0
// without digits. Far too large values stay far too large.
int DecimalTableAttribute(std::string_view text)
{
    return ReadDecimalPrefix(text).Clamped();
}

} // namespace

win::SIZE GameWindowCreationSize(bool hasSeatSlots, std::optional<win::SIZE> picture, bool bigFaces)
{
    if (!hasSeatSlots || !picture)
        return {146, 64};
    win::SIZE size = *picture;
    if (!bigFaces)
        size = {ScaledTableSide(size.cx), ScaledTableSide(size.cy)};
    // The margin is added after scaling, in both modes: a 100 x 80 picture gives 77 x 62 without
    // large avatars.
    return {size.cx + 2, size.cy + 2};
}

win::SIZE GameWindowPlacementSize(std::optional<win::SIZE> picture,
                                  std::optional<std::string_view> widthAttribute,
                                  std::optional<std::string_view> heightAttribute, bool hasSeatSlots,
                                  size_t seatCount, bool viewBigHeads, bool bigFaces, win::SIZE currentAvatar)
{
    int width, height;
    if (picture) {
        width = picture->cx;
        height = picture->cy;
    } else {
        width = widthAttribute ? DecimalTableAttribute(*widthAttribute) : 144;
        height = heightAttribute ? DecimalTableAttribute(*heightAttribute) : 64;
    }
    // One bad side replaces both, so 1 x 100 becomes 150 x 150.
    if (width < 2 || height < 2)
        width = height = kLargestTableSide;
    // Each side is limited by itself, without keeping the proportions: 300 x 100 becomes 150 x
    // 100.
    width = std::min(width, kLargestTableSide);
    height = std::min(height, kLargestTableSide);
    if (hasSeatSlots && seatCount == 1 && !viewBigHeads)
        return currentAvatar;
    if (bigFaces)
        return {width + 2, height + 2};
    // No margin here, unlike at creation: the default 144 x 64 gives 108 x 48, against 146 x 66
    // with large avatars.
    return {ScaledTableSide(width), ScaledTableSide(height)};
}
