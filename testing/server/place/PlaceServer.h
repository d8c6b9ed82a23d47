#pragma once
// The test server with its place model: the model runs on the server's own thread as its
// stateful extension, reading every frame the clients send and answering at once. A test (or the
// program zxtestserver) sets the scene and looks at the model through model(), which holds the
// server between rounds for as long as its answer lives: use it within one statement, never
// across a wait for the client.

#include "server/session/StatefulExtension.h"
#include "testing/server/TestServer.h"
#include "server/place/PlaceModel.h"

namespace zxtest {

class PlaceServer : private zxserver::StatefulExtension
{
public:
    // The model, held.
    class HeldModel
    {
    public:
        HeldModel(TestServer::Hold hold, zxserver::PlaceModel& model) : m_hold(std::move(hold)), m_model(model) {}
        zxserver::PlaceModel* operator->() const { return &m_model; }
        zxserver::PlaceModel& operator*() const { return m_model; }

    private:
        TestServer::Hold m_hold;
        zxserver::PlaceModel& m_model;
    };

    // The proof exchange takes its service and keys from what the server announces.
    explicit PlaceServer(TestServer& server);
    ~PlaceServer() override;
    PlaceServer(const PlaceServer&) = delete;
    PlaceServer& operator=(const PlaceServer&) = delete;

    HeldModel model() { return HeldModel(m_server.hold(), m_model); }

private:
    void opened(int connection, uint32_t address) override;
    void received(int connection, const std::string& frame) override;
    void closed(int connection) override;
    void threadEnding() override;

    TestServer& m_server;
    zxserver::PlaceModel m_model;
};

} // namespace zxtest
