/*
 * Holds the tips in one fixed table and finds the next one of a topic by walking it in a circle.
 * The small builder functions give the tips of a topic the same caption and check-box text.
 */
#include "client/community/tips/TipTable.h"

namespace {

constexpr unsigned kTipCaption = 271, kTipCheck = 272;
constexpr unsigned kTourCaption = 273, kTourCheck = 274;
constexpr unsigned kAuditoriumCaption = 289, kAuditoriumCheck = 290;
constexpr unsigned kObservingCaption = 306, kObservingCheck = 312;
constexpr unsigned kNewsTabPicture = 451, kTourTabsPicture = 452;

constexpr TipEntry General(unsigned text, unsigned picture = 0)
{
    return {kGeneralTips, text, picture, kTipCaption, kTipCheck};
}
constexpr TipEntry Tour(unsigned text, unsigned picture = 0)
{
    return {kTourTips, text, picture, kTourCaption, kTourCheck};
}
constexpr TipEntry Auditorium(unsigned text)
{
    return {kAuditoriumTips, text, 0, kAuditoriumCaption, kAuditoriumCheck};
}
constexpr TipEntry Observing(unsigned text)
{
    return {kObservingTips, text, 0, kObservingCaption, kObservingCheck};
}

} // namespace

// Positions in this table are saved in the settings as the last tip shown, so moving or inserting
// entries changes what a saved number means. General tips stand at 0 to 15, tour at 16 and 17,
// auditorium at 18 and 19, observing at 20 and 21.
const std::array<TipEntry, kTipCount> kTipTable = {
    General(275),
    General(288),
    General(282),
    General(283),
    General(287),
    General(276, kNewsTabPicture),
    General(285),
    General(286),
    General(284),
    General(279),
    General(277),
    General(308),
    General(309),
    General(1309),
    General(1310),
    General(1311),
    Tour(270, kTourTabsPicture),
    Tour(278),
    Auditorium(291),
    Auditorium(292),
    Observing(301),
    Observing(305),
};

std::optional<int> NextTipIndex(int topic, int lastTip)
{
    // After the last entry, 21, the search starts again at 0.
    const int start = lastTip < 0 ? 0 : (lastTip + 1) % kTipCount;
    for (int step = 0; step < kTipCount; ++step) {
        const int index = (start + step) % kTipCount;
        // For tour tips after 17 the search runs 18 to 21, then 0 to 15, and returns 16. The last
        // tip itself is reached at the final step, so a topic with a single tip would repeat it.
        if (kTipTable[index].topic == topic || index == lastTip)
            return index;
    }
    return std::nullopt;
}
