// The browser host over the real application object and place: what a login link writes, what
// the host answers from the application, the boxes of web-page actions, and the operations of
// later parts reached through their interfaces.

#include "client/browser/links/CUrlCommand.h"
#include "client/core/settings/AppFilePath.h"
#include "tests/client/browser/AppHostKit.h"
#include "tests/client/core/app/RecordingProgramWindow.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using browsertest::AppHost;
using browsertest::RecordingHostServices;

class AppBrowserHostTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        app->SetServerHost("chat.example.net");
        links = std::make_unique<AppHost>(*app, services);
    }
    void TearDown() override
    {
        links.reset();
        CoreTest::TearDown();
    }

    std::string IdentityNickname() const
    {
        return app->GetSettings().GetString("Identity-chat.example.net", "NickName", "(none)");
    }

    RecordingHostServices services;
    std::unique_ptr<AppHost> links;
};

TEST_F(AppBrowserHostTest, LoginLinkWritesTheApplicationTheSettingsAndThePlace)
{
    const std::string link =
        "zxs://x/?nickname=Jo+Ann&pswd=p%2Bw&f=yes&Part1=a&Part2=b&Part3=c&Part4=d&place=Main%20Hall&rep=3";
    struct Case
    {
        LinkOrigin origin;
        bool honoured;
    };
    const Case cases[] = {
        {LinkOrigin::Clicked("https://evil.example"), false},
        {LinkOrigin::Page("https://chat.example.net"), false},
        {LinkOrigin::Clicked("https://chat.example.net"), true},
    };
    // A running buddy list is handed the link's sign-on.
    coretest::RecordingProgramWindow buddyList("VOzedaList");
    ASSERT_TRUE(buddyList.Published());
    for (const Case& c : cases) {
        services.calls.clear();
        EXPECT_TRUE(links->view.FilterUrl(link, c.origin)) << c.origin.page;
        if (!c.honoured) {
            EXPECT_TRUE(services.calls.empty());
            EXPECT_EQ(app->BuddyListWorker(), nullptr);
            EXPECT_EQ(app->m_memberName, "");
            EXPECT_EQ(app->m_storedPassword, "");
            EXPECT_EQ(app->m_startPlace, "");
            EXPECT_EQ(IdentityNickname(), "(none)");
            EXPECT_EQ(app->GetSettings().loginParts[0], "");
            EXPECT_EQ(Place().m_wantedReplica, ZxLocator::ofNumber(1));
            continue;
        }
        EXPECT_TRUE(win::test::PumpUntil([&] { return !buddyList.records.empty(); }));
        EXPECT_EQ(buddyList.records,
                  std::vector<std::string>{std::string("1 chat.example.net\nJo Ann@buddy\np%2Bw\n") + '\0'});
        win::WaitForSingleObject(app->BuddyListWorker(), 20000);
        EXPECT_EQ(app->m_memberName, "Jo Ann");
        EXPECT_EQ(IdentityNickname(), "Jo Ann");
        EXPECT_EQ(app->m_storedNickname, "Jo Ann");
        EXPECT_EQ(app->m_storedPassword, "p%2Bw");
        EXPECT_FALSE(app->m_guest);
        EXPECT_TRUE(app->m_chatFilter);
        EXPECT_EQ(app->m_startPlace, "Main Hall");
        EXPECT_EQ(Place().m_wantedReplica, ZxLocator::ofNumber(3));
        EXPECT_EQ(app->GetSettings().loginParts, (std::array<std::string, 4>{"a", "b", "c", "d"}));
        // The sign-on that follows takes the link's values.
        EXPECT_EQ(app->m_loginUser, "Jo Ann");
        EXPECT_EQ(app->m_loginPassword, "p%2Bw");
    }
}

// Every place link tells a running buddy list to sign on to the link's community; the
// session's password goes only with the server the user chose, never to another listed one.
TEST_F(AppBrowserHostTest, PlaceLinksHandTheSessionsSignOnOnlyWithTheCurrentServer)
{
    std::ofstream(folder.path() + "/servers.hst", std::ios::binary) << "Other\tother.example.net\r\n";
    app->GetSettings().ListFile = folder.path() + "/servers.hst";
    app->m_loginUser = "ann";
    app->m_loginPassword = "s3cret";
    coretest::RecordingProgramWindow buddyList("VOzedaList");
    ASSERT_TRUE(buddyList.Published());

    EXPECT_TRUE(links->view.FilterUrl("zx:///?Community=chat.example.net&place=Hall", LinkOrigin::Client()));
    EXPECT_TRUE(win::test::PumpUntil([&] { return !buddyList.records.empty(); }));
    win::HANDLE worker = app->BuddyListWorker();
    win::WaitForSingleObject(worker, 20000);
    EXPECT_EQ(buddyList.records,
              std::vector<std::string>{std::string("1 chat.example.net\nann@buddy\ns3cret\n") + '\0'});

    // The link is told to the buddy list before the client follows it to the other server.
    EXPECT_TRUE(links->view.FilterUrl("zx:///?Community=other.example.net&place=Hall", LinkOrigin::Client()));
    EXPECT_EQ(app->BuddyListWorker(), worker) << "nothing for a listed server that is not the current one";
    EXPECT_EQ(buddyList.records.size(), 1u);
}

TEST_F(AppBrowserHostTest, HostAnswersFromTheApplication)
{
    AppBrowserHost& host = links->host;
    app->m_signOn.directoryUrl = "http://dir.example.net/1";
    app->m_signOn.secondDirectoryPage = "";
    app->m_signOn.thirdDirectoryPage = "http://events.example.org/3";
    const TrustedPages trusted = host.GetTrustedPages();
    EXPECT_EQ(trusted.homeFolder, GetAppFilePath());
    EXPECT_EQ(trusted.communityHost, "chat.example.net");
    EXPECT_EQ(trusted.servicePages,
              (std::vector<std::string>{"http://dir.example.net/1", "http://events.example.org/3"}));
    EXPECT_EQ(trusted.editionDomain, "www.example.net");
    EXPECT_EQ(trusted.auditoriumPage, "") << "an ordinary place";

    struct ListCase
    {
        std::string setting;
        std::string path;
    };
    const ListCase lists[] = {
        {"", GetServerListPath()},
        {"/srv/zx\\lists\\zxserver.hst", "/srv/zx/lists/zxserver.hst"},
    };
    for (const ListCase& c : lists) {
        app->GetSettings().ListFile = c.setting;
        const PlaceAddressContext context = host.GetPlaceAddressContext();
        EXPECT_EQ(context.serverListPath, c.path);
        EXPECT_EQ(context.servers.defaultServer, "chat.example.net");
        EXPECT_EQ(context.servers.kwoSuffix, "@kwo");
        EXPECT_EQ(context.buddyList, &host);
    }

    EXPECT_FALSE(host.IsAwayFromPage());
    Place().m_awayFromPage = 1;
    EXPECT_TRUE(host.IsAwayFromPage());
    app->m_welcomePage = "/home/zx/welcome.htm";
    EXPECT_EQ(host.GetWelcomePagePath(), "/home/zx/welcome.htm");
}

TEST_F(AppBrowserHostTest, LinksReachTheApplicationAndLaterPartsTheirInterfaces)
{
    CBrowser& view = links->view;
    EXPECT_TRUE(view.FilterUrl("zx:///?place=Main%20Hall", LinkOrigin::Client()));
    EXPECT_TRUE(view.FilterUrl("zxmsg:/Hello", LinkOrigin::Client()));
    // The place link is carried out by the application itself.
    EXPECT_EQ(app->m_startPlace, "Main Hall");
    // The "zxmsg" text is the application's pending IM name; its look-up goes to the server.
    EXPECT_EQ(app->m_pendingImName, "hello");
    fakes.Take();
    EXPECT_FALSE(view.Create(0, 0, 10, 10, nullptr));
    // Prefix 199 is a blank, then strings 579 and 580.
    EXPECT_EQ(fakes.Take(),
              "box:  This version of Raruviz supports Internet Explorer,  versions 3.0x or higher and "
              "Netscape Navigator, versions 3.0, 3.01 or 4.02 and higher.\n\nRaruviz could not find one "
              "of those browsers registered on your computer.\n\nIf one of them is installed, launch it "
              "and try again. Otherwise,  install one of them and try again.\n");
}

// Boxes raised while carrying out an action: the stage refusal at once, the lookup's boxes
// after the library event, in order.
TEST_F(AppBrowserHostTest, ActionBoxesAndTheStageTest)
{
    IActionPlace& action = links->host.ActionPlace();
    services.onStage = false;
    EXPECT_FALSE(action.IsOnStage());
    EXPECT_EQ(services.calls, std::vector<std::string>{"IsOnStage"});
    fakes.Take();
    CUrlCommand command(action, "@kwo");
    ASSERT_TRUE(command.Parse("ZXM://x/?actn=1&msg=hi"));
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(fakes.Take(), "box: You must be on the stage to speak to the audience.");

    ASSERT_TRUE(command.Parse("ZXM://x/?actn=2&guestName=Ann%s&intrctionId=a"));
    command.OnLookupMembers({});
    ASSERT_TRUE(command.Parse("ZXM://x/?actn=3&guestName=Bo"));
    command.OnLookupMembers({{9, 2, 0x802, "elsewhere", 0}});
    EXPECT_EQ(fakes.Take(), "") << "posted";
    RunPosted();
    EXPECT_EQ(fakes.Take(), "box: User Ann%s not found. | "
                            "box: The invited guest is not currently on the auditorium stage.");
}

TEST_F(AppBrowserHostTest, EventServiceIsTheKeptOneElseNone)
{
    IActionPlace& action = links->host.ActionPlace();
    EXPECT_EQ(action.FindEventService(), 0u) << "no server lists it";
    Place().m_auditoriumService = 77;
    EXPECT_EQ(action.FindEventService(), 77u);
}

} // namespace
