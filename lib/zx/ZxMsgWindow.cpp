/*
 * Keeps copies of sent messages until they are acknowledged and counts received ones. Both begin
 * only once setKey has set a key, and both pass over the same two types.
 */
#include "lib/zx/ZxMsgWindow.h"

#include "lib/tmbl/TmblTrace.h"
#include "lib/zx/ZxMessageTypes.h"

namespace {

TmblTraceChannel& ackChannel()
{
    static TmblTraceChannel channel("ZX_DEBUG_ACK", "ZX_ACK");
    return channel;
}

bool counted(uint32_t type)
{
    return type != ZXM_HELLO && type != ZXM_ACK;
}

} // namespace

bool ZxMsgWindow::setKey(uint32_t key)
{
    if (m_key != 0 || key == 0)
        return false;
    m_key = key;
    return true;
}

uint32_t ZxMsgWindow::countReceived(uint32_t type)
{
    if (m_key != 0 && counted(type))
        ++m_received;
    return m_received;
}

void ZxMsgWindow::store(uint32_t type, uint32_t prefixLength, const void* prefix, uint32_t bodyLength,
                        const void* body)
{
    if (m_key != 0 && counted(type))
        m_stored.append(new ZxStoredMessage(prefixLength, prefix, bodyLength, body));
}

bool ZxMsgWindow::acknowledged(uint32_t n)
{
    TmblTraceChannel& trace = ackChannel();
    tmblTrace(trace, "ZxMsgWindow::acknowledged: (%lu,%lu,%lu)\n", m_acknowledgedCount, n, m_stored.count());
    // n is a running total, not an increment: with 3 acknowledged so far and n = 5, the two oldest
    // messages go, and repeating 5 drops nothing. Testing for inequality lets the count wrap past
    // 32 bits.
    while (m_acknowledgedCount != n) {
        if (m_stored.count() == 0)
            return false;
        TmblListIter it = m_stored.first();
        m_stored.removeAt(it);
        ++m_acknowledgedCount;
    }
    tmblTrace(trace, "ZxMsgWindow::acknowledged: %lu\n", m_stored.count());
    return true;
}
