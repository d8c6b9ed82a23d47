#pragma once
// Counts the connections open, in all and by source address, against the limits: a connection
// is let in only while both have room.

#include "server/session/ServerLimits.h"

#include <cstdint>
#include <unordered_map>

namespace zxserver {

class ConnectionGate
{
public:
    explicit ConnectionGate(const ServerLimits& limits) : m_limits(limits) {}

    // True (and counted) when one more from address fits.
    bool admit(uint32_t address);
    // A connection admitted from address closed.
    void release(uint32_t address);

    uint32_t open() const { return m_open; }

private:
    const ServerLimits& m_limits;
    uint32_t m_open = 0;
    std::unordered_map<uint32_t, uint32_t> m_byAddress;
};

} // namespace zxserver
