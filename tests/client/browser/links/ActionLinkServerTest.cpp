// Web-page action links against the test server: what the client sends for a stage member's
// line to the audience (action 1) and for a text to the event service (action 6).

#include "tests/client/browser/AppHostKit.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

namespace {

using browsertest::AppHost;
using browsertest::RecordingHostServices;
using zxserver::NamedValue;

class ActionLinkServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {NamedValue::Text(1007, "loopbackuser")};
        // Record 7 is the event service (number 321).
        config.services.push_back({7, 321, 1, {}});
        StartServer(config);
        places->model()->setServices({7});
        app->SetStoredNickname("Rolf");
        app->GetSettings().AutoLanding = 1;
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        fakes.quiet.push_back("TakeReturnToDefaultMark");
        links = std::make_unique<AppHost>(*app, services);
    }
    void TearDown() override
    {
        links.reset();
        CoreServerTest::TearDown();
    }

    // Signs on and enters the place's room.
    bool Enter(const std::string& url)
    {
        if (!ConnectAndSignOn())
            return false;
        Place().navigate(url, "");
        return Until([&] {
            ZxMember* me = Place().myself();
            return Place().entered() && me && me->isWithin(Place().list0());
        });
    }

    RecordingHostServices services;
    std::unique_ptr<AppHost> links;
};

TEST_F(ActionLinkServerTest, StageMemberSpeaksToTheAudience)
{
    auto model = [this] { return places->model(); };
    model()->definePlace("stage.htm", 20, 0x801);
    model()->setEntry("stage.htm", {0, "Stage", 1, ""});
    model()->inviteToStage("stage.htm", "Rolf");
    ASSERT_TRUE(Enter("stage.htm"));
    fakes.texts["GetPageUrl"] = "https://stage.example/event";
    ASSERT_EQ(model()->memberId("Rolf"), 100u);
    ASSERT_EQ(Place().id(), 1000u);

    // A link of the auditorium's own page, clicked.
    EXPECT_TRUE(links->view.FilterUrl("ZXM://event/?actn=1&msg=Hello+all%21",
                                      LinkOrigin::Clicked("https://stage.example")));
    ASSERT_TRUE(Until([&] { return !SentBy(1, "00 0f 00 00 01 00 00 00 64 00 11").empty(); }));
    // Operation 17 on place handle 1 from member 100: target the place (1000), kind 5, the text,
    // an empty data block.
    EXPECT_EQ(SentBy(1, "00 0f 00 00 01 00 00 00 64 00 11"),
              std::vector<std::string>{
                  zxserver::hexText(zxserver::hexBytes("00 0f 00 | 00 01 | 00 00 00 64 | 00 11 | 00 00 03 e8 | "
                                                   "00 05 | 00 0a 'Hello all!' | 00 00 00 00"))});
    EXPECT_EQ(services.calls, std::vector<std::string>{"IsOnStage"});
}

TEST_F(ActionLinkServerTest, TextGoesToTheListedEventService)
{
    places->model()->definePlace("hall.htm", 20);
    ASSERT_TRUE(Enter("hall.htm"));
    ASSERT_EQ(Place().m_auditoriumService, 0u) << "kept only in an auditorium";

    EXPECT_TRUE(links->view.FilterUrl("ZXM://event/?actn=6&msg=Vote%20A", LinkOrigin::Client()));
    ASSERT_TRUE(Until([&] { return !SentBy(1, "00 1c").empty(); }));
    // Member 100, first number 0, kind 5, the text, an empty data block, service record 7.
    EXPECT_EQ(SentBy(1, "00 1c"), std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                                      "00 1c 00 | 00 00 00 64 | 00 00 00 00 | 00 05 | 00 06 'Vote A' | "
                                      "00 00 00 00 | 00 00 00 07"))});
}

} // namespace
