#pragma once
// A load's progress as a percentage: computed in 64 bits and kept to 0..100, so a page of many
// megabytes cannot overflow the product. The maximum must not be 0.

#include <algorithm>
#include <cstdint>

inline int ProgressPercent(long progress, long maximum)
{
    const int64_t percent = int64_t(progress) * 100 / int64_t(maximum);
    return int(std::clamp<int64_t>(percent, 0, 100));
}
