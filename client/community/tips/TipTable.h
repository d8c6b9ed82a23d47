#pragma once
// The tips of the day: per tip its topic, its text, the picture under it (0 for none), and the
// caption and check-box texts of its topic, all resource numbers. Topics 0 and 4 have no tips.

#include <array>
#include <optional>

struct TipEntry
{
    int topic;
    unsigned textId;
    unsigned pictureId;
    unsigned captionId;
    unsigned checkBoxId;
};

inline constexpr int kTipCount = 22;
inline constexpr int kFirstTipTopic = 0, kLastTipTopic = 5;
// The topics the callers name.
inline constexpr int kGeneralTips = 1, kTourTips = 2, kAuditoriumTips = 3, kObservingTips = 5;

extern const std::array<TipEntry, kTipCount> kTipTable;

// The tip to show after lastTip (an index, or -1 before the first): the next entry of the topic
// going forward from it, wrapping from the last entry to the first; lastTip again when the
// search comes round to it; none when the topic has no tip and nothing was shown.
std::optional<int> NextTipIndex(int topic, int lastTip);
