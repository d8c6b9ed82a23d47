#pragma once
// What the tip manager remembers of one topic: whether its tips are wanted and which tip of the
// table it showed last.

#include <compare>

struct CTipState
{
    static constexpr int kNoTip = -1;

    int topic = 0; // 0 to 5
    bool enabled = false;
    int lastTip = kNoTip; // an index of the tip table, or kNoTip before the first tip

    bool operator==(const CTipState&) const = default;
};
