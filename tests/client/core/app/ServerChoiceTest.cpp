// Which server the client talks to: the switch of the session with the loopback rule and the
// Community Servers command. (A second start's hand-over is pinned by the start-up tests.)

#include "platform/framework/FrameworkMessages.h"
#include "platform/profile/Profile.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

class ServerChoiceTest : public coretest::CoreTest
{
protected:
    coretest::NoHostResolves noHosts;

    void SetUp() override
    {
        CoreTest::SetUp();
        fakes.quiet.push_back("GetStatusState");
        app->SetServerHost("old.example");
        app->m_retryCount = 2;
    }

    // Inside a place: the place element has an id.
    void EnterPlace() { Place().setId(77); }
};

TEST_F(ServerChoiceTest, ASwitchMapsLoopbackNamesAndKeepsTheServerOfThePlaceItIsIn)
{
    struct Case
    {
        const char* requested;
        bool inPlace;
        bool switched;
        const char* hostAfter;
    };
    const Case cases[] = {
        // Exactly these two names stand for the edition's default server.
        {"localhost", false, true, "chat.example.net"},
        {"127.0.0.1", true, true, "chat.example.net"},
        {"LocalHost", false, true, "LocalHost"},
        {"127.0.0.2", false, true, "127.0.0.2"},
        {"", false, false, "old.example"},
        // The current server: kept while inside a place, connected again outside one.
        {"old.example", true, false, "old.example"},
        {"old.example", false, true, "old.example"},
        {"new.example", true, true, "new.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested + std::string(c.inPlace ? " in a place" : ""));
        app->SetServerHost("old.example");
        app->m_connecting = 0;
        app->m_retryCount = 2;
        Place().setId(c.inPlace ? 77 : 0);
        fakes.Take();
        EXPECT_EQ(app->ConnectToServer(c.requested, SignOnOrigin::UserChoice), c.switched);
        EXPECT_EQ(app->GetServerHost(), c.hostAfter);
        EXPECT_EQ(app->m_connecting, c.switched ? 1 : 0);
        EXPECT_EQ(app->m_retryCount, c.switched ? -1 : 2);
        if (!c.switched) {
            EXPECT_EQ(fakes.Take(), "");
        }
        app->GetConnection().disconnect();
    }
}

TEST_F(ServerChoiceTest, ASwitchLeavesTheOldServersStateBehind)
{
    app->m_signOn.serverTitle = "Old Community";
    app->m_signOn.gamesPageUrl = "http://old.example/games";
    app->SetStartPlace("http://old.example/room.htm");
    fakes.answers["PlacesManagerExists"] = true;
    Place().m_roomFullDlg = win::test::Make(nullptr, win::WS_POPUP, 0, 0, 10, 10);
    const win::HWND roomFull = Place().m_roomFullDlg;
    fakes.Take();

    ASSERT_TRUE(app->ConnectToServer("new.example", SignOnOrigin::PlaceLink));
    // The browser frame stops, the connecting status shows, the old server's windows go; then
    // the connector reports what became of the connection.
    const std::string log = fakes.Take();
    EXPECT_EQ(log.rfind("StopLoading() | SetStatusText(\"Connecting to new.example...\", 1) | "
                        "SetStatusState(0) | RebuildPeople(0) | SetRoomTitle(\"\", 0) | HideBroadcast() | "
                        "PlacesManagerExists() | ClosePlacesManager() | ClearMemberWindows()",
                        0),
              0u)
        << log;
    EXPECT_EQ(app->m_signOn.serverTitle, "");
    EXPECT_EQ(app->m_signOn.gamesPageUrl, "");
    EXPECT_EQ(app->m_startPlace, "");
    EXPECT_FALSE(win::IsWindow(roomFull));
    EXPECT_EQ(Place().m_roomFullDlg, nullptr);
    EXPECT_EQ(app->GetSignOnOrigin(), SignOnOrigin::PlaceLink);
    app->GetConnection().disconnect();
}

// Leaving the community's own server for another asks first while the setting says so; staying
// changes nothing, and an unchecked box keeps the notice away from later moves.
TEST_F(ServerChoiceTest, LeavingTheOwnServerShowsTheLeavingNoticeFirst)
{
    const std::string home = app->DefaultCommunityServer();
    ASSERT_FALSE(home.empty());
    struct Case
    {
        const char* what;
        std::string from;
        const char* requested;
        int setting;
        ICommunityDialogs::LeavingNoticeAnswer answer;
        bool shown;
        bool switched;
        int settingAfter;
    };
    const ICommunityDialogs::LeavingNoticeAnswer ok{true, true}, cancel{false, true},
        okUnchecked{true, false};
    const Case cases[] = {
        {"OK goes on", home, "new.example", 1, ok, true, true, 1},
        {"Cancel stays", home, "new.example", 1, cancel, true, false, 1},
        {"Cancel with the box unchecked changes nothing", home, "new.example", 1, {false, false}, true, false, 1},
        {"OK with the box unchecked turns it off", home, "new.example", 1, okUnchecked, true, true, 0},
        {"the setting off", home, "new.example", 0, cancel, false, true, 0},
        {"another old server", "old.example", "new.example", 1, cancel, false, true, 1},
        {"the current host", home, home.c_str(), 1, cancel, false, false, 1},
        {"the current host by its loopback name", home, "localhost", 1, cancel, false, false, 1},
        {"an empty host", home, "", 1, cancel, false, false, 1},
    };
    EnterPlace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetServerHost(c.from);
        app->m_connecting = 0;
        app->GetSettings().ShowExitDialog = c.setting;
        fakes.leavingNotice = c.answer;
        fakes.Take();
        EXPECT_EQ(app->ConnectToServer(c.requested, SignOnOrigin::UserChoice), c.switched);
        const std::string log = fakes.Take();
        EXPECT_EQ(log.find("RunLeavingNotice()") != std::string::npos, c.shown) << log;
        EXPECT_EQ(app->GetServerHost(), c.switched ? std::string(c.requested) : c.from);
        EXPECT_EQ(app->m_connecting, c.switched ? 1 : 0);
        EXPECT_EQ(app->GetSettings().ShowExitDialog, c.settingAfter);
        app->GetConnection().disconnect();
    }
}

// A server met for the first time (no "Identity-" section of its own) gets the current identity
// stored for it; a server that has its section keeps what it has.
TEST_F(ServerChoiceTest, AFirstVisitCarriesTheIdentityAlong)
{
    CAppSettings& settings = app->GetSettings();
    win::WritePrivateProfileString("Identity-known.example", "Name", "Known Self",
                                   settings.GetIniFileName().c_str());
    struct Case
    {
        const char* host;
        const char* storedName;
    };
    const Case cases[] = {{"fresh.example", "Current Self"}, {"known.example", ""}};
    for (const Case& c : cases) {
        settings.nickname = "Self";
        settings.Name = "Current Self";
        ASSERT_TRUE(app->ConnectToServer(c.host, SignOnOrigin::UserChoice)) << c.host;
        settings.Name.clear();
        settings.LoadIdentitySettings();
        EXPECT_EQ(settings.Name, c.storedName) << c.host;
        app->GetConnection().disconnect();
    }
}

TEST_F(ServerChoiceTest, CommunityServersSwitchesToTheChosenServerAsTheUsersChoice)
{
    struct Case
    {
        const char* what;
        std::optional<IAppCommandUi::ServerChoice> choice;
        bool switched;
        const char* title;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, false, "Old Community"},
        {"another server", IAppCommandUi::ServerChoice{"new.example", "New Community"}, true,
         "New Community"},
        // The current server while in a place: only the title changes.
        {"the current server", IAppCommandUi::ServerChoice{"old.example", "Renamed"}, false, "Renamed"},
    };
    EnterPlace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetServerHost("old.example");
        app->SetServerTitle("Old Community");
        app->SetSignOnOrigin(SignOnOrigin::PlaceLink);
        commandUi.serverChoice = c.choice;
        fakes.Take();
        app->OnCmdMsg(32787, win::CN_COMMAND, nullptr, nullptr);
        const std::string log = fakes.Take();
        EXPECT_EQ(log.rfind("RunCommunityServers(\"old.example\")", 0), 0u) << log;
        EXPECT_EQ(log.find("Connecting to") != std::string::npos, c.switched) << log;
        EXPECT_EQ(app->m_signOn.serverTitle, c.title);
        EXPECT_EQ(app->GetSignOnOrigin(), c.switched ? SignOnOrigin::UserChoice : SignOnOrigin::PlaceLink);
        EXPECT_FALSE(app->IsModal());
        app->GetConnection().disconnect();
    }
}

} // namespace
