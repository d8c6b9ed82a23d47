/*
 * Passes the server's connection events straight to the place model and sends the model's answers
 * back through the server's held send.
 */
#include "testing/server/place/PlaceServer.h"

#include "server/services/ServerProof.h"

namespace zxtest {

PlaceServer::PlaceServer(TestServer& server)
    : m_server(server),
      // The model answers while the server is held: on its thread, or under a test's model().
      m_model(
          [this](int connection, std::string message) { m_server.sendHeld(connection, std::move(message)); })
{
    m_model.proofExchange() = zxserver::ProofExchange::from(server.config());
    m_model.setLineLimit(server.config().limits.linesPer10s);
    for (const zxserver::ServiceRecord& service : server.config().services)
        if (service.number == zxserver::AuditoriumService::kNumber)
            m_model.setAuditoriumService(service.id);
    // Registered last, so the model has its proof exchange, line limit and any auditorium service
    // id before the first event reaches it.
    m_server.setExtension(this);
}

PlaceServer::~PlaceServer()
{
    // Unregisters while m_model still exists, since members are destroyed only after this body has
    // run.
    m_server.setExtension(nullptr);
}

void PlaceServer::opened(int connection, uint32_t address)
{
    m_model.opened(connection, address);
}

void PlaceServer::received(int connection, const std::string& frame)
{
    m_model.receive(connection, frame);
}

void PlaceServer::closed(int connection)
{
    m_model.closed(connection);
}

void PlaceServer::threadEnding()
{
    zxserver::releaseProofThreadState();
}

} // namespace zxtest
