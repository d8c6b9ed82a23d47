#pragma once
// Broadcast click reports against the loopback test server: the application signs on at a server
// that lists the advertisement service or lists nothing, and the tests read the service requests
// the server received.

#include "tests/client/core/CoreServerKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace coretest {

class ClickReportServerTest : public CoreServerTest
{
protected:
    // Signs on at a server that lists the advertisement service as id 9, or lists nothing.
    void SignOn(bool offersService)
    {
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        if (offersService)
            config.services.push_back({9, 329, 1, {}});
        StartServer(config);
        if (offersService)
            places->model()->setServices({9});
        app->SetStoredNickname("Rolf");
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
    }

    // The service requests (session message 28) the server received.
    std::vector<std::string> ServiceRequests() { return SentBy(1, "00 1c"); }

    // The end of the request that reports identifier 0x0A0B0C0D: the own id, tag 0, kind 101, an
    // empty text, the identifier's 4 bytes most significant first, the service's id.
    std::string ReportOf0A0B0C0D()
    {
        return HexU32(Place().myself()->id()) +
               " 00 00 00 00 00 65 00 00 00 00 00 04 0a 0b 0c 0d 00 00 00 09";
    }
};

} // namespace coretest
