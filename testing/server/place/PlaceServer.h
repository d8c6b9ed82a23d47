#pragma once
// The test server with its place model: the model reads what the clients sent to the server
// and answers through it. process() runs on the caller's thread (the test's, between rounds of
// its message loop), so that the model never races with the test's own look at it.

#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceModel.h"

#include <map>
#include <set>

namespace zxtest {

class PlaceServer
{
public:
    explicit PlaceServer(TestServer& server);
    PlaceServer(const PlaceServer&) = delete;
    PlaceServer& operator=(const PlaceServer&) = delete;

    PlaceModel& model() { return m_model; }
    // Hands the model every frame that arrived since the last call, and the ends of
    // connections; the model's answers go out through the server.
    void process();

private:
    TestServer& m_server;
    PlaceModel m_model;
    std::map<int, size_t> m_seen;
    std::set<int> m_closed;
};

} // namespace zxtest
