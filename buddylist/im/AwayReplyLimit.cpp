/*
 * Allows a notice only after a quiet second; replies 600 ms apart keep it suppressed.
 */
#include "buddylist/im/AwayReplyLimit.h"

bool AwayReplyLimit::Take(uint64_t nowMs)
{
    const bool shown = !m_last || nowMs - *m_last >= kSpacingMs || nowMs < *m_last;
    m_last = nowMs;
    return shown;
}
