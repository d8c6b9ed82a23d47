/*
 * Starts a server connection and routes its outcome to a waiting caller or, if nobody waits, to
 * the loss event.
 */
#include "buddylist/service/ZxApiConnection.h"

#include "buddylist/service/ZxApiSession.h"

uint32_t ZxApiConnection::start(const std::string& server, uint16_t key, const ZxConnParams& params)
{
    m_key = key;
    m_server = server;
    for (char& c : m_server)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return connect(m_server.c_str(), params);
}

void ZxApiConnection::connected()
{
    m_session.waits.complete(nullptr, zxapi::kWaitConnection, 0, 0);
}

void ZxApiConnection::disconnected(uint32_t reason)
{
    // A wait that takes the reason ends the matter here, with no loss event.
    if (m_session.waits.complete(nullptr, zxapi::kWaitConnection, reason, 0))
        return;
    m_session.ConnectionLost(m_server.c_str(), reason);
    // Comes last because the event above still reads m_server.
    m_session.destroyConnection(this);
}
