#include "testing/server/place/PlaceServer.h"

namespace zxtest {

PlaceServer::PlaceServer(TestServer& server)
    : m_server(server),
      m_model([this](int connection, std::string message) { m_server.send(connection, std::move(message)); })
{
    // The proof exchange takes its service and keys from what the server announces.
    m_model.proofExchange() = ProofExchange::from(server.config());
}

void PlaceServer::process()
{
    int n = m_server.connections();
    for (int c = 1; c <= n; ++c) {
        size_t& seen = m_seen[c];
        if (m_server.frameCount(c) > seen) {
            std::vector<std::string> frames = m_server.frames(c);
            for (; seen < frames.size(); ++seen)
                m_model.receive(c, frames[seen]);
        }
        if (!m_server.connectionOpen(c) && m_closed.insert(c).second)
            m_model.closed(c);
    }
}

} // namespace zxtest
