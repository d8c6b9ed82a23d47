#include "testing/server/place/BroadcastRecord.h"
#include "tests/buddylist/service/BuddyServerKit.h"

using namespace buddytest;

namespace {

constexpr uint32_t kProofService = 0x5009;

// kesto signed on as joe in the buddy place; the server then produces one notification.
class ZxApiAdaptersTest : public BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        zxtest::ServerConfig config;
        config.services.push_back({kProofService, 289, 0, {}});
        StartServer(config);
        Open();
        ASSERT_EQ(SignOn("joe", "127.0.0.1", &joe), 0u);
        uint32_t type = 1025;
        ASSERT_EQ(zxApiEnterPlace("zxbuddy://razerer", 0, &type, 100, 100), 0u);
        places->model()->addMember("zxbuddy://razerer", 0, "carol");
        places->model()->definePlace("http://elsewhere.test/", 10);
        places->model()->addMember("http://elsewhere.test/", 0, "dave");
        ASSERT_TRUE(pump->settle());
        Events().clear();
    }
    uint32_t joe = 0;
};

TEST_F(ZxApiAdaptersTest, EachNotificationRaisesItsEventWithItsValues)
{
    zxtest::BroadcastRecord ad;
    ad.messageUrl = "http://ads.test/click";
    ad.text = "Buy";
    ad.pictureUrl = "pic.gif";
    ad.data = "\x01\x02";
    ad.placement = 4;
    ad.values[0] = 5;
    ad.values[1] = 6;
    ad.values[2] = 7;
    ad.displayMode = 2;
    ad.data2 = "\x03";
    ad.moreValues[0] = 8;
    ad.moreValues[1] = 9;
    ad.moreValues[2] = 10;
    ad.moreValues[3] = 30;
    ad.extraBlock = std::string("\x00\x00\x00\x2a", 4);
    struct Case
    {
        const char* what;
        std::function<void(zxtest::PlaceModel&)> cause;
        int slot;
        std::string values;
    } cases[] = {
        {"notice", [](zxtest::PlaceModel& m) { m.serverNotice("Server going down"); }, 34,
         "Server going down"},
        {"announced",
         [](zxtest::PlaceModel& m) {
             m.announceService({0x5003, 335, 1, {}});
         },
         30, "20483 335"},
        {"withdrawn", [](zxtest::PlaceModel& m) { m.withdrawService(0x5003); }, 31, "20483 335"},
        {"new password", [](zxtest::PlaceModel& m) { m.sendNewPassword("joe", "n3w"); }, 33,
         std::to_string(kProofService) + " 289 9 n3w [] 0"},
        {"broadcast", [&](zxtest::PlaceModel& m) { m.sendBroadcast(ad); }, 25,
         "http://ads.test/click|Buy|pic.gif|01 02 4 5 6 7 2|03 8 9 10 30|00 00 00 2a"},
        {"whisper from outside the tree",
         [](zxtest::PlaceModel& m) { m.whisperFrom("dave", "joe", "psst", ""); }, 28, ""},
    };
    for (const Case& c : cases) {
        Events().clear();
        c.cause(*places->model());
        ASSERT_TRUE(Until([&] { return !EventsOf(c.slot).empty(); })) << c.what;
        ASSERT_EQ(EventsOf(c.slot).size(), 1u) << c.what;
        if (!c.values.empty()) {
            EXPECT_EQ(EventsOf(c.slot).front(), c.values) << c.what;
        }
    }
}

TEST_F(ZxApiAdaptersTest, AnEmptySearchGivesExactlyOneEntryWithCountAndIndexZero)
{
    ASSERT_EQ(zxApiLocate(5, "nobody", 0, 1, 40), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(38).empty(); }));
    ASSERT_TRUE(pump->settle());
    EXPECT_EQ(EventsOf(38), std::vector<std::string>{"0 0 5 "});
}

TEST_F(ZxApiAdaptersTest, ASearchGivesEachEntryWithItsIndex)
{
    ASSERT_EQ(zxApiLocate(6, "carol", 0, 1, 40), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(38).empty(); }));
    ASSERT_TRUE(pump->settle());
    EXPECT_EQ(EventsOf(38), std::vector<std::string>{"1 1 6 carol"});
}

} // namespace
