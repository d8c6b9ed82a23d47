// Place addresses carried out by the application: presets before start-up has finished, the
// server, place, replica, nickname, directory and layout while running, and the games key that
// a game address is looked up in.

#include "client/core/commands/PlaceCommand.h"
#include "client/core/games/GameRegistry.h"
#include "platform/com/Registration.h"
#include "platform/profile/Profile.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

PlaceCommand Command(std::function<void(PlaceCommand&)> fill)
{
    PlaceCommand command;
    fill(command);
    return command;
}

class UrlCommandTest : public coretest::CoreTest
{
protected:
    coretest::NoHostResolves noHosts;

    void SetUp() override
    {
        CoreTest::SetUp();
        fakes.quiet.push_back("GetStatusState");
        fakes.answers["OpenDirectoryWindow"] = true;
        app->SetServerHost("chat.example.net");
        app->SetServerTitle("Chat");
        Place().setId(77);
    }
    void TearDown() override
    {
        app->GetConnection().disconnect();
        CoreTest::TearDown();
    }
};

TEST_F(UrlCommandTest, BeforeStartUpHasFinishedAnAddressOnlyPresetsTheSession)
{
    app->m_running = 0;
    app->m_homeArmed = 1;
    app->m_layoutMode = 0;
    PlaceCommand command = Command([](PlaceCommand& c) {
        c.community = "other.example";
        c.communityTitle = "Other";
        c.place = "http://other.example/room.htm";
        c.layout = 2;
        c.name = "Nick";
        c.replicaIndex = 1;
        c.replicaCount = 4;
    });
    fakes.Take();
    app->RunUrlCommand(command, 0);
    EXPECT_EQ(fakes.Take(), "") << "no connection, no page";
    EXPECT_EQ(app->GetServerHost(), "other.example");
    EXPECT_EQ(app->m_signOn.serverTitle, "Other");
    EXPECT_EQ(app->GetSignOnOrigin(), SignOnOrigin::PlaceLink);
    EXPECT_EQ(app->m_startPlace, "http://other.example/room.htm");
    EXPECT_EQ(app->m_homeArmed, 0);
    EXPECT_EQ(app->m_layoutMode, 2);
    EXPECT_EQ(app->GetSettings().nickname, "") << "the name is not a preset";
    EXPECT_EQ(Place().m_wantedReplica.number(), 1) << "nor is the replica";

    app->RunUrlCommand(Command([](PlaceCommand& c) { c.directory = 1; }), 0);
    EXPECT_EQ(fakes.Take(), "OpenDirectoryWindow(1, 1) | NavigateDirectoryWindow(\"\")");
}

TEST_F(UrlCommandTest, WhileRunningTheAddressMovesTheSession)
{
    struct Case
    {
        const char* what;
        PlaceCommand command;
        std::string effects;
    };
    // The place is entered even when its page cannot be loaded.
    const std::string opens = "ExpectPlaceEntry(\"http://chat.example.net/room.htm\") | "
                              "OpenUrl(\"http://chat.example.net/room.htm\", 0) | SetHistoryRecording(1)";
    const Case cases[] = {
        {"a layout only", Command([](PlaceCommand& c) { c.layout = 2; }), "RecalcLayout()"},
        {"a layout out of range", Command([](PlaceCommand& c) { c.layout = 7; }), ""},
        {"a nickname", Command([](PlaceCommand& c) { c.name = "Nick"; }), ""},
        // The current server names a place: no reconnection, the place's page opens.
        {"the current server and a place", Command([](PlaceCommand& c) {
             c.community = "chat.example.net";
             c.place = "http://chat.example.net/room.htm";
         }),
         opens},
        {"the directory without a community", Command([](PlaceCommand& c) { c.directory = 1; }),
         "OpenDirectoryWindow(1, 1) | NavigateDirectoryWindow(\"\")"},
        {"the directory on the current server", Command([](PlaceCommand& c) {
             c.directory = 1;
             c.community = "chat.example.net";
         }),
         ""},
        {"a replica without a place", Command([](PlaceCommand& c) {
             c.replicaIndex = 1;
             c.replicaCount = 3;
         }),
         "RebuildPeople(0) | SetRoomTitle(\"\", 0) | GetFace()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->m_layoutMode = 0;
        app->GetSettings().nickname = "Before";
        app->SetStartPlace("http://chat.example.net/old.htm");
        Place().m_wantedReplica = ZxLocator::ofNumber(1);
        fakes.Take();
        app->RunUrlCommand(c.command, 0);
        EXPECT_EQ(fakes.Take(), c.effects);
        EXPECT_EQ(app->GetServerHost(), "chat.example.net");
        EXPECT_EQ(app->m_layoutMode, c.command.HasLayout() && c.command.layout <= 3 ? c.command.layout : 0);
        EXPECT_EQ(app->GetSettings().nickname, c.command.HasName() ? c.command.name : "Before");
        EXPECT_EQ(app->m_startPlace, c.command.place);
        EXPECT_EQ(Place().m_wantedReplica.number(), c.command.replicaIndex ? c.command.replicaCount : 1);
    }
}

TEST_F(UrlCommandTest, AnotherServerIsConnectedAsAPlaceLinkAndItsPlaceOpens)
{
    app->SetSignOnOrigin(SignOnOrigin::UserChoice);
    Place().m_titleKept = 1;
    Place().m_inRoom = 0;
    fakes.Take();
    app->RunUrlCommand(Command([](PlaceCommand& c) {
                           c.community = "other.example";
                           c.communityTitle = "Other";
                           c.place = "http://other.example/room.htm";
                           c.replicaIndex = 1;
                           c.replicaCount = 2;
                       }),
                       0);
    const std::string log = fakes.Take();
    EXPECT_NE(log.find("SetStatusText(\"Connecting to other.example...\", 1)"), std::string::npos) << log;
    EXPECT_NE(log.find("OpenUrl(\"http://other.example/room.htm\", 0)"), std::string::npos) << log;
    EXPECT_EQ(app->GetServerHost(), "other.example");
    EXPECT_EQ(app->m_signOn.serverTitle, "Other");
    EXPECT_EQ(app->GetSignOnOrigin(), SignOnOrigin::PlaceLink);
    EXPECT_EQ(Place().m_wantedReplica.number(), 2);
    EXPECT_EQ(Place().m_url, "http://other.example/room.htm");
    EXPECT_EQ(Place().m_titleKept, 0u);
    EXPECT_EQ(Place().m_inRoom, 1u);
}

// A second start's command line brings the chat window back before it acts.
TEST_F(UrlCommandTest, AHandedOverCommandLineBringsTheChatWindowToTheFront)
{
    win::ShowWindow(fakes.GetChatWindowResult, win::SW_MINIMIZE);
    ASSERT_TRUE(win::IsIconic(fakes.GetChatWindowResult));
    fakes.parsedCommandLine.layout = 1;
    fakes.Take();
    app->OnHandedOverCommandLine("Layout=Browser");
    EXPECT_EQ(fakes.Take().rfind("ParseCommandLine(\"Layout=Browser\")", 0), 0u);
    EXPECT_FALSE(win::IsIconic(fakes.GetChatWindowResult));
    EXPECT_EQ(app->m_layoutMode, 1);
}

// The games key as a game address reads it: a name matches ignoring case, the last match wins,
// and a subkey whose value cannot be read is skipped.
TEST_F(UrlCommandTest, AGameAddressFindsItsGameInTheGamesKey)
{
    using namespace win;
    EXPECT_EQ(FindGameClassIdText("Chess"), std::nullopt) << "no games key";
    const CLSID first{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    const CLSID second{0x44444444, 0x5555, 0x6666, {1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_EQ(com::WriteGameEntry("Chess", first), S_OK);
    ASSERT_EQ(com::WriteGameEntry("CHESS", second), S_OK);
    HKEY games = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, com::kGamesKey, &games), ERROR_SUCCESS);
    const std::string tooLong(300, 'x');
    ASSERT_EQ(RegSetValue(games, "Dolk", REG_SZ, tooLong.c_str(), DWORD(tooLong.size())), ERROR_SUCCESS);
    RegCloseKey(games);

    const std::optional<std::vector<GameEntry>> listed = ListRegisteredGames();
    ASSERT_TRUE(listed);
    std::string lastChess;
    for (const GameEntry& entry : *listed)
        if (entry.name == "Chess" || entry.name == "CHESS")
            lastChess = entry.clsidText;
    EXPECT_EQ(FindGameClassIdText("chess"), lastChess);
    EXPECT_EQ(FindGameClassIdText("dolk"), std::nullopt) << "a value over 255 characters cannot be read";
    EXPECT_EQ(FindGameClassIdText("Checkers"), std::nullopt);
}

} // namespace
