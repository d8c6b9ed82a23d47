/*
 * Signs on to a loopback server with or without the service, calls ReportClick and compares the
 * requests the server received. Arrival is awaited by running the pump, since it comes after the
 * call returns.
 */
#include "client/core/place/BroadcastClickReport.h"

#include "tests/client/core/place/ClickReportServerKit.h"

#include <gtest/gtest.h>

namespace {

using BroadcastClickReportTest = coretest::ClickReportServerTest;

TEST_F(BroadcastClickReportTest, TheIdentifierReachesTheServiceMostSignificantByteFirst)
{
    SignOn(true);
    ASSERT_TRUE(broadcast::ReportClick(Place(), 0x0A0B0C0D));
    ASSERT_TRUE(Until([&] { return !ServiceRequests().empty(); }));
    const std::string body = ReportOf0A0B0C0D();
    const std::vector<std::string> sent = ServiceRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(body), std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].size() - sent[0].find(body), body.size()) << "the request ends with the service id";

    // Identifier 0 reports nothing.
    EXPECT_FALSE(broadcast::ReportClick(Place(), 0));
    // Gives a wrongly sent request time to arrive; without it the unchanged count would prove
    // nothing.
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
