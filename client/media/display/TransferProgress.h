#pragma once
// The transfer dialog's progress bar: how much of the bar is filled and the percentage shown,
// in 64 bits so that files of several hundred megabytes up to 4 GiB - 1 come out right.

#include <cstdint>

namespace display {

struct ProgressFill
{
    int width = 0;   // pixels filled from the bar's left edge
    int percent = 0; // count / size * 100, truncated
};

// The size is the offer's, 32 bits. An empty announced size shows nothing filled; a count beyond the size shows the full bar.
ProgressFill TransferProgress(uint64_t count, uint32_t size, int barWidth);

} // namespace display
