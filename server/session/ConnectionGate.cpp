/*
 * Counts connections in and out: one is admitted only while the total and its address's count both
 * have room, and each one admitted must be matched by one release with the same address.
 */
#include "server/session/ConnectionGate.h"

namespace zxserver {

bool ConnectionGate::admit(uint32_t address)
{
    if (m_limits.connections && m_open >= m_limits.connections)
        return false;
    uint32_t& fromAddress = m_byAddress[address];
    if (m_limits.connectionsPerAddress && fromAddress >= m_limits.connectionsPerAddress)
        return false;
    ++fromAddress;
    ++m_open;
    return true;
}

void ConnectionGate::release(uint32_t address)
{
    auto it = m_byAddress.find(address);
    if (it == m_byAddress.end())
        return;
    --m_open;
    // An address whose count reaches zero loses its entry, so the map holds just addresses with
    // connections open.
    if (--it->second == 0)
        m_byAddress.erase(it);
}

} // namespace zxserver
