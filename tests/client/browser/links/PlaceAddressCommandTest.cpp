// Place addresses from a command line, as a second start hands them over or as they preset a
// session that has not started yet, parsed by the real parsers and carried out by the real
// application; and the origin every server switch hands to the sign-on that follows.

#include "client/browser/automation/MakeAutomation.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/browser/view/PlaceLinkParsers.h"
#include "tests/client/browser/AppHostKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using browsertest::AppHost;
using browsertest::RecordingHostServices;

// The application on "chat.example.net" (the edition's default server), inside a place, with the
// real place-link parsers as its neighbours.
class PlaceAddressCommandTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        fakes.quiet.push_back("GetStatusState");
        fakes.answers["OpenDirectoryWindow"] = true;
        links = std::make_unique<AppHost>(*app, services);
        parsers = std::make_unique<PlaceLinkParsers>(links->host);
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.placeLinks = parsers.get();
        app->SetNeighbours(neighbours);
        app->SetServerHost("chat.example.net");
        app->SetServerTitle("Chat");
        Place().setId(77);
    }
    void TearDown() override
    {
        app->GetConnection().disconnect();
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.placeLinks = &fakes;
        app->SetNeighbours(neighbours);
        parsers.reset();
        links.reset();
        CoreTest::TearDown();
    }

    // The log's entries that name one of the words, in order.
    std::string Effects(const std::vector<std::string>& words)
    {
        std::string out;
        std::string log = fakes.Take() + " | ";
        for (size_t start = 0, end; (end = log.find(" | ", start)) != std::string::npos; start = end + 3) {
            const std::string entry = log.substr(start, end - start);
            for (const std::string& word : words)
                if (entry.rfind(word, 0) == 0) {
                    out += (out.empty() ? "" : " | ") + entry;
                    break;
                }
        }
        return out;
    }

    coretest::NoHostResolves noHosts;
    RecordingHostServices services;
    std::unique_ptr<AppHost> links;
    std::unique_ptr<PlaceLinkParsers> parsers;
};

const std::vector<std::string> kWatched = {"OpenUrl", "SetStatusText", "OpenDirectoryWindow", "RecalcLayout"};

TEST_F(PlaceAddressCommandTest, ASecondStartsCommandLineIsCarriedOutByItsKeys)
{
    struct Case
    {
        const char* commandLine;
        const char* hostBefore;
        std::string effects;
        const char* hostAfter;
        const char* startPlace;
        const char* nickname;
        int layout;
    };
    const std::string opens = "OpenUrl(\"http://chat.example.net/a.htm\", 0)";
    const Case cases[] = {
        // The current server and a place: the page opens, no reconnection.
        {"Community=chat.example.net Place=http://chat.example.net/a.htm", "chat.example.net", opens,
         "chat.example.net", "http://chat.example.net/a.htm", "Before", 0},
        // Another server: a loopback name stands for the default server; unlisted ones too.
        {"Community=localhost", "old.example", "SetStatusText(\"Connecting to chat.example.net...\", 1)",
         "chat.example.net", "", "Before", 0},
        {"Community=unlisted.example", "old.example",
         "SetStatusText(\"Connecting to chat.example.net...\", 1)", "chat.example.net", "", "Before", 0},
        {"Name=Nick", "chat.example.net", "", "chat.example.net", "", "Nick", 0},
        {"Layout=Avatars", "chat.example.net", "RecalcLayout()", "chat.example.net", "", "Before", 2},
        {"Layout=t", "chat.example.net", "RecalcLayout()", "chat.example.net", "", "Before", 3},
        {"Directory=yes", "chat.example.net", "OpenDirectoryWindow(1, 1)", "chat.example.net", "", "Before",
         0},
        // The place of a command line is taken as it stands, to the next space.
        {"Place=http://chat.example.net/a.htm?x=1&y=%20 Name=Nick", "chat.example.net",
         "OpenUrl(\"http://chat.example.net/a.htm?x=1&y=%20\", 0)", "chat.example.net",
         "http://chat.example.net/a.htm?x=1&y=%20", "Nick", 0},
        // A place link as the whole command line (the buddy list starts the client so): decoded.
        {"zx:///?rep=1&place=http://chat.example.net/Main%20Hall.htm", "chat.example.net",
         "OpenUrl(\"http://chat.example.net/Main Hall.htm\", 0)", "chat.example.net",
         "http://chat.example.net/Main Hall.htm", "Before", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        app->SetServerHost(c.hostBefore);
        app->GetSettings().nickname = "Before";
        app->m_layoutMode = 0;
        app->SetStartPlace("http://chat.example.net/old.htm");
        fakes.Take();
        app->OnHandedOverCommandLine(c.commandLine);
        EXPECT_EQ(Effects(kWatched), c.effects);
        EXPECT_EQ(app->GetServerHost(), c.hostAfter);
        EXPECT_EQ(app->m_startPlace, c.startPlace);
        EXPECT_EQ(app->GetSettings().nickname, c.nickname);
        EXPECT_EQ(app->m_layoutMode, c.layout);
        app->GetConnection().disconnect();
    }
}

TEST_F(PlaceAddressCommandTest, BeforeStartUpHasFinishedACommandLineOnlyPresets)
{
    struct Case
    {
        const char* commandLine;
        const char* host;
        const char* startPlace;
        int layout;
    };
    const Case cases[] = {
        {"Community=localhost Place=http://x.example/r.htm Layout=Text", "chat.example.net",
         "http://x.example/r.htm", 3},
        // A place link's place runs to its end; a collapsed "http:/" is repaired.
        {"zx:///?Community=127.0.0.1&place=http:/x.example/Main%20Hall", "chat.example.net",
         "http://x.example/Main Hall", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        app->m_running = 0;
        app->SetServerHost("old.example");
        app->m_layoutMode = 1000;
        app->m_homeArmed = 1;
        fakes.Take();
        app->OnHandedOverCommandLine(c.commandLine);
        EXPECT_EQ(Effects(kWatched), "") << "nothing connects or opens yet";
        EXPECT_EQ(app->GetServerHost(), c.host);
        EXPECT_EQ(app->m_startPlace, c.startPlace);
        EXPECT_EQ(app->m_homeArmed, 0);
        EXPECT_EQ(app->m_layoutMode, c.layout);
        EXPECT_EQ(app->GetSignOnOrigin(), SignOnOrigin::PlaceLink);
    }
}

// Only the user's own choice of server lets the stored password go to the new host; a place
// link (a page's, a command line's, a second start's) and an automation request sign on as a
// guest.
TEST_F(PlaceAddressCommandTest, EverySwitchCarriesItsOriginToTheSignOn)
{
    std::unique_ptr<CAutomation> automation = MakeAutomation(*app);
    struct Case
    {
        const char* path;
        std::function<void()> switchServer;
        SignOnOrigin origin;
        uint32_t network;
        const char* passwordSent;
    };
    const Case cases[] = {
        {"Community Servers",
         [&] {
             commandUi.serverChoice = IAppCommandUi::ServerChoice{"chat.example.net", "Chat"};
             app->ChooseServer();
         },
         SignOnOrigin::UserChoice, 2, "secret"},
        {"command line before start-up",
         [&] {
             app->m_running = 0;
             app->OnHandedOverCommandLine("Community=chat.example.net");
             app->m_running = 1;
         },
         SignOnOrigin::PlaceLink, 1, ""},
        {"second start", [&] { app->OnHandedOverCommandLine("Community=localhost"); },
         SignOnOrigin::PlaceLink, 1, ""},
        {"link in a page",
         [&] { links->view.FilterUrl("zx:///?Community=chat.example.net", LinkOrigin::Client()); },
         SignOnOrigin::PlaceLink, 1, ""},
        {"ConnectCommunity",
         [&] {
             auto* connect = new ZxConnectCommunityMsg(ZxDdeMessage::kServiceForm);
             connect->m_community.assign("localhost");
             automation->RunGameMessage(connect);
         },
         SignOnOrigin::AutomationRequest, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        app->SetServerHost("old.example");
        app->SetStoredNickname("Rolf");
        app->SetStoredPassword("secret");
        app->SetSignOnOrigin(c.origin == SignOnOrigin::UserChoice ? SignOnOrigin::PlaceLink
                                                                  : SignOnOrigin::UserChoice);
        c.switchServer();
        EXPECT_EQ(app->GetServerHost(), "chat.example.net");
        EXPECT_EQ(app->GetSignOnOrigin(), c.origin);
        app->m_signOnNetwork = 0;
        app->m_loginPassword.clear();
        app->SendConnect();
        EXPECT_EQ(app->m_signOnNetwork, c.network);
        EXPECT_EQ(app->m_loginPassword, c.passwordSent);
        app->GetConnection().disconnect();
    }
}

} // namespace
