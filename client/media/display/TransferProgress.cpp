#include "client/media/display/TransferProgress.h"

#include <algorithm>

namespace display {

ProgressFill TransferProgress(uint64_t count, uint32_t size, int barWidth)
{
    if (size == 0 || barWidth <= 0)
        return {};
    count = std::min<uint64_t>(count, size);
    // count < 2^32 and barWidth < 2^31 here, so the product fits in 64 bits.
    ProgressFill fill;
    fill.width = int(uint64_t(barWidth) * count / size);
    fill.percent = int(double(count) / double(size) * 100.0);
    return fill;
}

} // namespace display
