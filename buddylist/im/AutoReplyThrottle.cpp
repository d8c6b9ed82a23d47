/*
 * Decides for each sender whether an automatic answer is due, starting afresh when the absence
 * text changes.
 */
#include "buddylist/im/AutoReplyThrottle.h"

bool AutoReplyThrottle::Take(uint32_t sender, const std::string& absence, uint64_t nowMs)
{
    if (absence != m_absence) {
        m_absence = absence;
        m_answered.clear();
    }
    const auto expired = [nowMs](uint64_t at) { return nowMs < at || nowMs - at >= kRepeatMs; };
    if (m_answered.size() > kForgetAbove)
        std::erase_if(m_answered, [&](const auto& entry) { return expired(entry.second); });
    const auto found = m_answered.find(sender);
    if (found != m_answered.end() && !expired(found->second))
        return false;
    // Only a granted answer stamps the time, so refused messages do not lengthen the wait.
    m_answered[sender] = nowMs;
    return true;
}
