/*
 * Scales an int by a ratio, working on unsigned magnitudes and restoring the sign last.
 */
#include "platform/base/MulDiv.h"

#include <cstdlib>
#include <limits>

namespace win {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t product = int64_t(a) * int64_t(b);
    bool negative = (product < 0) != (c < 0);
    uint64_t magnitude = uint64_t(std::llabs(product));
    uint64_t divisor = uint64_t(std::llabs(int64_t(c)));
    // 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0))
        return -1;
    return negative ? int(-int64_t(quotient)) : int(quotient);
}

} // namespace win
