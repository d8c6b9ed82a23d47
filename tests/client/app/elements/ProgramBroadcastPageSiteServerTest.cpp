// The broadcast page's surroundings in the program against the loopback test server: a click on a
// broadcast with an identifier reaches the server's advertisement service as the place's request,
// and nothing goes out for identifier 0 or when the server offers no such service.

#include "client/app/ProgramBroadcastPageSite.h"
#include "client/app/ProgramChatWindow.h"
#include "client/core/IPlaceLinkParsers.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class NoParsers : public IPlaceLinkParsers
{
public:
    void HandleLink(const std::string&) override {}
    PlaceCommand ParseCommandLine(const std::string&) override { return {}; }
};

class ProgramBroadcastPageSiteServerTest : public coretest::CoreServerTest
{
protected:
    // Signs on at a server that lists the advertisement service as id 9, or lists nothing.
    void SignOn(bool offersService)
    {
        zxtest::ServerConfig config;
        config.namedValues = {zxtest::NamedValue::Text(1007, "loopbackuser")};
        if (offersService)
            config.services.push_back({9, 329, 1, {}});
        StartServer(config);
        if (offersService)
            places->model()->setServices({9});
        app->SetStoredNickname("Rolf");
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        site = std::make_unique<ProgramBroadcastPageSite>(*app, chat, parsers);
    }

    // The service requests (session message 28) the server received.
    std::vector<std::string> ServiceRequests() { return SentBy(1, "00 1c"); }

    ProgramChatWindow chat;
    NoParsers parsers;
    std::unique_ptr<ProgramBroadcastPageSite> site;
};

TEST_F(ProgramBroadcastPageSiteServerTest, AClickIsReportedToTheAdvertisementService)
{
    SignOn(true);
    site->ReportClick(0);
    site->ReportClick(0x0A0B0C0D);
    ASSERT_TRUE(Until([&] { return !ServiceRequests().empty(); }));
    pump->settle();
    char own[16];
    std::snprintf(own, sizeof own, "%08x", Place().myself()->id());
    const std::string id = std::string(own, 2) + " " + std::string(own + 2, 2) + " " +
                           std::string(own + 4, 2) + " " + std::string(own + 6, 2);
    // Own id, tag 0, kind 101, an empty text, the identifier's 4 bytes, the service's id.
    const std::string body = id + " 00 00 00 00 00 65 00 00 00 00 00 04 0a 0b 0c 0d 00 00 00 09";
    const std::vector<std::string> sent = ServiceRequests();
    ASSERT_EQ(sent.size(), 1u) << "identifier 0 is not reported";
    EXPECT_EQ(sent[0].size() - sent[0].find(body), body.size()) << sent[0];
}

TEST_F(ProgramBroadcastPageSiteServerTest, NothingGoesOutWithoutTheService)
{
    SignOn(false);
    site->ReportClick(0x0A0B0C0D);
    pump->settle();
    EXPECT_TRUE(ServiceRequests().empty());
}

} // namespace
