// kesto's main frame signing on to the test server: what it stores and shows, the refusals of the
// server's accounts through the real path, reconnects and the visibility modes.

#include "server/wire/HexText.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

const std::string kUnable = "Unable to connect to 127.0.0.1. ";

TEST_F(FrameTest, ASignOnStoresTheCommunityAndTitlesTheFrameAsTheServiceStateDoes)
{
    // The web tab's page: value 1023, else 1021, where 1023 is missing or names no web page.
    struct Case
    {
        bool listStore;
        const char* startPage; // value 1023; null: none
        const char* shown;
    } cases[] = {
        {true, "http://pages.example/start", "http://pages.example/start"},
        {false, nullptr, "https://pages.example/fallback"},
        {false, "ignored 1023", "https://pages.example/fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listStore);
        zxserver::ServerConfig config;
        config.namedValues.push_back(zxserver::NamedValue::Text(1021, "https://pages.example/fallback"));
        if (c.startPage)
            config.namedValues.push_back(zxserver::NamedValue::Text(1023, c.startPage));
        StartFrame(c.listStore, config);
        ASSERT_EQ(frame->SignOn("Joe@test", "secret", 0, 0, "  127.0.0.1\t"), 0);
        EXPECT_EQ(settings->GetCommunity(), "127.0.0.1");
        EXPECT_TRUE(Logged(std::string("server text ") + c.shown)) << (c.startPage ? c.startPage : "no 1023");
        EXPECT_EQ(settings->GetLastName(), "Joe@test");
        EXPECT_FALSE(frame->IdleTimerRunning()) << "Idle is 0";
        EXPECT_EQ(frame->GetListStore().Enabled(), c.listStore);
        // Whether or not the hello came during the sign-on's wait, the sign-on and the state
        // updates after it title the frame alike: the saved member, then the program.
        EXPECT_EQ(Title(), "Joe@test - " + kTitle);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        places->model()->buddyList().signOn("joe@test", 0);
        frame->UpdateConnectionState();
        EXPECT_EQ(Title(), "Joe@test - " + kTitle);
        EXPECT_FALSE(frame->IsBusy());
        TearDown();
        SetUp();
    }
}

TEST_F(FrameTest, TheServersAccountsRefuseThroughTheController)
{
    struct Case
    {
        const char* member;
        const char* password;
        int code;
        std::vector<std::string> shown;
    } cases[] = {
        {"ann@test", "wrong", 224, {"box Your password is incorrect. Please try again.", "dialog 209 ann@test ''"}},
        {"nobody@test", "pw", 226, {"dialog 500 form 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StartFrame();
        places->model()->setAccount("ann@test", "pw");
        settings->SetLastName("ann@test");
        EXPECT_EQ(frame->SignOn(c.member, c.password, 0, 0, ""), c.code);
        std::vector<std::string> shown;
        for (const std::string& line : log)
            if (line.rfind("box ", 0) == 0 || line.rfind("dialog ", 0) == 0)
                shown.push_back(line);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(frame->IsServiceUp());
        EXPECT_EQ(Title(), kTitle);
        TearDown();
        SetUp();
    }
}

TEST_F(FrameTest, SigningOnAgainElsewhereEndsTheFirstWithABoxShownAfterTheNotification)
{
    StartFrame();
    places->model()->setAccount("ann@test", "pw");
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    Take();
    EXPECT_EQ(frame->GetStatusStrip().Picture(), 144u);
    ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
    ASSERT_EQ(zxApiSignOn("localhost", "ann@test", "pw", 0x102, 2, 0, 0, nullptr), 0u);
    ASSERT_TRUE(Until([&] { return !Boxes().empty(); }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           kUnable + "You have been disconnected because you signed on again from another computer."});
    EXPECT_FALSE(frame->IsServiceUp());
    EXPECT_EQ(frame->GetStatusStrip().Picture(), 143u);
    EXPECT_EQ(Title(), kTitle);
}

TEST_F(FrameTest, AServerFailureReachesTheControllerOnlyAfterTheCurrentMessage)
{
    StartFrame();
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    // As the link does inside the library's notification.
    frame->GetBuddyManager().SetServiceUp(false);
    frame->GetBuddyManager().OnServiceError(232);
    EXPECT_TRUE(Boxes().empty());
    win::test::PumpPending();
    EXPECT_EQ(Boxes().size(), 1u);
}

} // namespace
