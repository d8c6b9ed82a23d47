// The broadcast page's surroundings in the program against the loopback test server: a click on a
// broadcast with an identifier reaches the server's advertisement service as the place's request,
// and nothing goes out for identifier 0 or when the server offers no such service; a clicked
// address opens in the place's view as a followed link.

#include "client/app/chatwindow/ProgramBroadcastPageSite.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/place/CPlace.h"
#include "tests/client/core/place/ClickReportServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ProgramBroadcastPageSiteServerTest : public coretest::ClickReportServerTest
{
protected:
    void SignOnWithSite(bool offersService)
    {
        SignOn(offersService);
        // The kit's recording neighbours are the link parsers; none of these cases parses a link.
        site = std::make_unique<ProgramBroadcastPageSite>(*app, chat, fakes);
    }

    ProgramChatWindow chat;
    std::unique_ptr<ProgramBroadcastPageSite> site;
};

TEST_F(ProgramBroadcastPageSiteServerTest, AClickIsReportedToTheAdvertisementService)
{
    SignOnWithSite(true);
    site->ReportClick(0);
    site->ReportClick(0x0A0B0C0D);
    ASSERT_TRUE(Until([&] { return !ServiceRequests().empty(); }));
    pump->settle();
    const std::string body = ReportOf0A0B0C0D();
    const std::vector<std::string> sent = ServiceRequests();
    ASSERT_EQ(sent.size(), 1u) << "identifier 0 is not reported";
    EXPECT_EQ(sent[0].size() - sent[0].find(body), body.size()) << sent[0];
}

TEST_F(ProgramBroadcastPageSiteServerTest, NothingGoesOutWithoutTheService)
{
    SignOnWithSite(false);
    site->ReportClick(0x0A0B0C0D);
    pump->settle();
    EXPECT_TRUE(ServiceRequests().empty());
}

TEST_F(ProgramBroadcastPageSiteServerTest, AClickedAddressOpensInThePlacesViewAsAFollowedLink)
{
    SignOnWithSite(false);
    // What the last navigation left: a kept title, outside the room.
    Place().m_titleKept = 1;
    Place().m_inRoom = 0;
    fakes.Take();
    site->OpenUrlInView("http://example.test/hot.htm");
    EXPECT_EQ(Place().m_titleKept, 0);
    EXPECT_EQ(Place().m_inRoom, 1);
    EXPECT_EQ(fakes.Take(), "OpenUrl(\"http://example.test/hot.htm\", 0) | SetHistoryRecording(1)");
}

} // namespace
