#pragma once
// A test server that plays the buddy-list service (number 327) and the conference service (334)
// with its place model, for the tests that run the buddy-list program.

#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zxtest {

// The record id the server announces the service under.
constexpr uint32_t kBuddyListRecord = 0x5001;
constexpr uint32_t kConferenceRecord = 0x5002;

// Starts the server and its model on the loopback address at the port (0: a free one; a server
// back after a stop takes its old one); false when it could not start. adjust may add to the
// configuration (more services, a hex log) before the start.
inline bool StartBuddyListServer(std::unique_ptr<TestServer>& server, std::unique_ptr<PlaceServer>& places,
                                 const std::string& address = "127.0.0.1", uint16_t port = 0,
                                 const std::function<void(zxserver::ServerConfig&)>& adjust = {})
{
    zxserver::ServerConfig config;
    config.address = address;
    config.port = port;
    config.services.push_back({kBuddyListRecord, 327, 0, {}});
    config.services.push_back({kConferenceRecord, 334, 0, {}});
    if (adjust)
        adjust(config);
    server = std::make_unique<TestServer>(config);
    if (!server->start())
        return false;
    places = std::make_unique<PlaceServer>(*server);
    places->model()->setBuddyListService(kBuddyListRecord);
    places->model()->setConferenceService(kConferenceRecord);
    return true;
}

} // namespace zxtest
