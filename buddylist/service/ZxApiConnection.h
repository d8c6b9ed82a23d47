#pragma once
// The front end's server connection: the library's connector, keyed by its lower-cased server
// name, whose outcome completes the session's connection wait or, once up, reports a loss.

#include "lib/zx/ZxConnector.h"

#include <cstdint>
#include <string>

class ZxApiSession;

class ZxApiConnection : public ZxConnector
{
public:
    explicit ZxApiConnection(ZxApiSession& session) : m_session(session) {}

    // Lower-cases the server name (ASCII only) and asks the connector to connect.
    uint32_t start(const std::string& server, uint16_t key, const ZxConnParams& params);

    void connected() override;
    void disconnected(uint32_t reason) override;

    const std::string& serverName() const { return m_server; }
    uint16_t useCount() const { return m_uses; }
    void use() { ++m_uses; }
    void release()
    {
        if (m_uses)
            --m_uses;
    }

private:
    ZxApiSession& m_session;
    std::string m_server;
    uint16_t m_key = 0;
    uint16_t m_uses = 0;
};
