/*
 * Checks what a broadcast click makes the client send to the server, and when nothing is sent.
 * Each test signs on first, with or without the service on offer, then calls ReportClick and looks
 * at the service requests the server received. The fixture's SignOn decides which of the two cases
 * holds, so it has to run before any report.
 */
#include "client/core/BroadcastClickReport.h"

#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using coretest::CoreServerTest;

class BroadcastClickReportTest : public CoreServerTest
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
    }

    // The service requests (session message 28) the server received.
    std::vector<std::string> ServiceRequests() { return SentBy(1, "00 1c"); }
};

TEST_F(BroadcastClickReportTest, TheIdentifierReachesTheServiceMostSignificantByteFirst)
{
    SignOn(true);
    ASSERT_TRUE(broadcast::ReportClick(Place(), 0x0A0B0C0D));
    ASSERT_TRUE(Until([&] { return !ServiceRequests().empty(); }));
    // Eight zero-padded hex digits, cut into four pairs: an id of 0x12ab prints as "000012ab" and
    // becomes "00 00 12 ab".
    char own[16];
    std::snprintf(own, sizeof own, "%08x", Place().myself()->id());
    const std::string id = std::string(own, 2) + " " + std::string(own + 2, 2) + " " +
                           std::string(own + 4, 2) + " " + std::string(own + 6, 2);
    // Own id, tag 0, kind 101, an empty text, a 4-byte block, the service's id.
    const std::string body = id + " 00 00 00 00 00 65 00 00 00 00 00 04 0a 0b 0c 0d 00 00 00 09";
    const std::vector<std::string> sent = ServiceRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(body), std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].size() - sent[0].find(body), body.size()) << "the request ends with the service id";

    // Identifier 0 reports nothing.
    EXPECT_FALSE(broadcast::ReportClick(Place(), 0));
    // Settling first gives a request sent by mistake time to arrive, so the count still being 1
    // means something.
    pump->settle();
    EXPECT_EQ(ServiceRequests().size(), 1u);
}

TEST_F(BroadcastClickReportTest, NothingIsSentWithoutTheService)
{
    SignOn(false);
    EXPECT_FALSE(broadcast::ReportClick(Place(), 0x0A0B0C0D));
    pump->settle();
    EXPECT_TRUE(ServiceRequests().empty());
}

} // namespace
