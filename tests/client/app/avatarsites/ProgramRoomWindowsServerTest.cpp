// The program's avatar windows and balloons against the loopback test server: the application
// signs on and enters a place where another member (a second client in this process) stands; both
// avatars are windows of the chat window's place view at the rectangles their locators give, and
// the other member's chat line comes up in a balloon beside its avatar, masked by the program's
// word filter, until the chat window's timer runs it out. The client core's own calls of the
// windows (the local member's highlight, the auditorium's balloons) reach them too, and the
// windows' commands run on the application. Set Up Tour runs the Tour Setup dialog on the
// application, and the tour it sets up is the one Guide a Tour asks the server for. A directory
// program's link whose command waits for a member lookup runs once the server answers.

#include "client/app/avatarsites/ProgramElementChat.h"
#include "client/app/avatarsites/ProgramElementNoticesSite.h"
#include "client/app/avatarsites/ProgramOccupantSite.h"
#include "client/app/avatarsites/ProgramRoomWindows.h"
#include "client/app/chatwindow/ProgramChatLines.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/chatwindow/ProgramChatWindowViewSite.h"
#include "client/app/chatwindow/ProgramChatWndSite.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/app/dialogs/ProgramTourSetupSite.h"
#include "client/app/elements/AppElementPlace.h"
#include "client/app/elements/AppStageTest.h"
#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/browser/links/DirectoryChannel.h"
#include "client/browser/view/AppBrowserHost.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/commands/StringTokenizer.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/signon/CommunityServers.h"
#include "client/room/avatars/AvatarFaceCommands.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/CPresenceWnd.h"
#include "client/room/avatars/CTourWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/ChatMenuAdapter.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/promo/CRectAnimator.h"
#include "client/room/rows/CEmptySeatWnd.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/toursetup/CTourSetupDlg.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CMenu.h"
#include "platform/ipc/Ipc.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "testing/member/ChatMember.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/KeptStatusPicture.h"
#include "tests/client/app/ProgramChatWindowKit.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/SilentGestureSound.h"
#include "tests/client/room/TinyGif.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "widgets/CTranscriptRow.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The room inside the chat window, and the avatars of a screen more than 500 pixels high.
constexpr int kViewWidth = 600, kViewHeight = 400;
constexpr int kAvatarWidth = 36, kAvatarHeight = 48;

// The browser frame of these tests: the page in the chat window's place view is 600 x 400 from
// the view's corner, whatever the view's own size.
class ViewBrowser : public coretest::RecordingNeighbours
{
public:
    void GetOrigin(int& x, int& y) override { x = y = 0; }
    void GetSize(int& cx, int& cy) override
    {
        cx = kViewWidth;
        cy = kViewHeight;
    }
};

class ProgramRoomWindowsServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        occupants = std::make_unique<ProgramOccupantSite>(*app, chat, status);
        roomWindows = std::make_unique<ProgramRoomWindows>(*app, chat, screen, status, *occupants, roomApp);
        browserHost =
            std::make_unique<AppBrowserHost>(*app, BrowserHostServices{&stage}, CommunityServers{}, "");
        tourSetup = std::make_unique<ProgramTourSetupSite>(*app, chat, *occupants, roomApp);
        elementAutomation = std::make_unique<ProgramElementNoticesSite>(*app);
        members = std::make_unique<ProgramMemberWindows>(*app, roomApp, chat, *elementAutomation, *tourSetup, sound);
        favouritePlaces = std::make_unique<ProgramPlaces>(*app, roomApp, chat);
        lines = std::make_unique<ProgramChatLines>(*app, chat);
        chatSite = std::make_unique<ProgramChatWndSite>(
            *app, *lines,
            ChatWndSiteParts{&chat, roomWindows.get(), browserHost.get(), &fakes, &status, members.get(),
                             nullptr, favouritePlaces.get(), nullptr, nullptr, &roomApp});
        chat.UseSite(chatSite.get());
        commands = std::make_unique<ProgramCommandUiSite>(*app, chat, CommandUiParts{});
        commands->MakeZoomAnimator();
        // The layout's proportions as the settings load them.
        app->GetSettings().roomWidthPercent = 75;
        app->GetSettings().rowSplitPercent = 60;
        // The program's chat window, large enough that its place view holds the page.
        CChatWnd* window = programtest::MakeOnTheVirtualClock(chat, roomApp, *app, *roomWindows, *occupants);
        ASSERT_NE(window, nullptr);
        // A client area 800 x 700: the place's page takes 600 pixels of its width.
        win::CRect outer, client;
        window->GetWindowRect(&outer);
        window->GetClientRect(&client);
        window->MoveWindow(0, 0, outer.Width() - client.Width() + 800,
                           outer.Height() - client.Height() + 700);
        chat.Window()->ShowWindow(win::SW_SHOW);
        ASSERT_NE(chat.PlaceView(), nullptr);

        chatView = std::make_unique<ProgramChatWindowViewSite>(chat);
        elementChat = std::make_unique<ProgramElementChat>(*app, chat);
        elementPlace = std::make_unique<AppElementPlace>(*app, fakes, screen);
        AvatarElementWindows& windows = roomWindows->Windows();
        elements = std::make_unique<RoomElements>(
            MemberNeighbours{windows, *elementChat, room.notices, room.notices, *elementPlace, groupCalls,
                             *lines},
            GroupNeighbours{windows, *elementChat, groups, groups, *elementPlace, *lines});
        UsePlaceElements(*elements);
        // The own avatar is shown by the commands' site after its zoom, as in the program.
        memberCommands.Bind(app.get());
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.chatView = chatView.get();
        neighbours.lines = lines.get();
        neighbours.browser = &browser;
        neighbours.commands = commands.get();
        neighbours.localMember = &memberCommands;
        neighbours.tourSetup = tourSetup.get();
        neighbours.statusState = &status;
        app->SetNeighbours(neighbours);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));

        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        Model()->definePlace("room.htm", 20);
    }

    void TearDown() override
    {
        // The other member leaves first; the place's windows go with the place, then the chat
        // window, while the window manager still runs.
        ann.reset();
        app->m_running = 0;
        app->GetConnection().disconnect();
        app->SetPlace(nullptr);
        // Balloons close through a posted message.
        win::test::Pump();
        EXPECT_EQ(CountChildren(View()), 0) << "a window outlived the place";
        chat.Destroy();
        chat.UseSite(nullptr);
        AvatarPictures::Shared().FreeAll();
        CoreServerTest::TearDown();
    }

    zxtest::PlaceServer::HeldModel Model() { return places->model(); }
    ZxMember& Me() { return *Place().myself(); }
    win::HWND View() { return chat.PlaceView() ? chat.PlaceView()->m_hWnd : nullptr; }

    static int CountChildren(win::HWND parent)
    {
        int n = 0;
        win::EnumChildWindows(
            parent,
            [](win::HWND, win::LPARAM p) {
                ++*reinterpret_cast<int*>(p);
                return win::BOOL(TRUE);
            },
            reinterpret_cast<win::LPARAM>(&n));
        return n;
    }

    // Signs on, enters the room at the point and starts ann, a client of its own in this process,
    // standing at hers; waits until the application holds her.
    void EnterWithAnn(const ZxLocator& mine, uint16_t annX, uint16_t annY)
    {
        ASSERT_TRUE(ConnectAndSignOn());
        Place().navigate("room.htm", "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        ASSERT_EQ(Me().requestMove(Place().list0()->id(), mine, 1), 0u);
        ASSERT_TRUE(Until([&] { return Me().parent() == Place().list0() && Me().locator() == mine; }));

        zxmember::MemberOptions options;
        options.port = server->port();
        options.nickname = "ann";
        options.place = "room.htm";
        options.x = annX;
        options.y = annY;
        ann = std::make_unique<zxmember::ChatMember>(
            options, [this](const std::string& line) { annReport.push_back(line); },
            [this](uint32_t reason) { annReport.push_back("ended " + std::to_string(reason)); });
        ASSERT_TRUE(ann->start());
        ASSERT_TRUE(Until([&] { return ann->inRoom() && AnnElement(); })) << Joined(annReport);
        pump->settle();
    }

    ZxMember* AnnElement()
    {
        ZxElement* found = Place().findById(Model()->memberId("ann"));
        return found && found->parent() == Place().list0() ? static_cast<ZxMember*>(found) : nullptr;
    }

    // The window's rectangle in the view's client coordinates.
    win::RECT InView(const CMemberWnd& wnd)
    {
        win::RECT rect{};
        win::GetWindowRect(wnd.m_hWnd, &rect);
        win::MapWindowPoints(nullptr, View(), reinterpret_cast<win::POINT*>(&rect), 2);
        return rect;
    }

    // One tick of the balloons on the virtual clock.
    static void RunTick()
    {
        win::clock::Advance(CBalloonManager::kTickMs);
        win::test::Pump();
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + "\n";
        return out;
    }

    roomtest::ZxResSource resources;
    roomtest::SilentGestureSound sound;
    roomtest::FakeRoomApp roomApp{roomtest::kLibraryEdition};
    ProgramChatWindow chat;
    ViewBrowser browser;
    KeptStatusPicture status;
    std::unique_ptr<ProgramChatWindowViewSite> chatView;
    AppStageTest stage;
    LocalMemberCommands memberCommands;
    std::unique_ptr<ProgramCommandUiSite> commands;
    membertest::FakeMemberNeighbours room;
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<ProgramOccupantSite> occupants;
    std::unique_ptr<ProgramRoomWindows> roomWindows;
    std::unique_ptr<AppBrowserHost> browserHost;
    std::unique_ptr<ProgramTourSetupSite> tourSetup;
    std::unique_ptr<ProgramElementNoticesSite> elementAutomation;
    std::unique_ptr<ProgramMemberWindows> members;
    std::unique_ptr<ProgramPlaces> favouritePlaces;
    std::unique_ptr<ProgramChatLines> lines;
    std::unique_ptr<ProgramChatWndSite> chatSite;
    std::unique_ptr<ProgramElementChat> elementChat;
    std::unique_ptr<AppElementPlace> elementPlace;
    std::unique_ptr<RoomElements> elements;
    std::unique_ptr<zxmember::ChatMember> ann;
    std::vector<std::string> annReport;
};

TEST_F(ProgramRoomWindowsServerTest, BothAvatarsStandInTheViewAtTheirLocators)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);

    struct Case
    {
        const char* who;
        ZxMember* member;
        win::RECT rect;
    };
    // Ten-thousandths of the 600 x 400 view; the view's origin is its corner.
    const Case cases[] = {
        {"own", &Me(), {120, 120, 120 + kAvatarWidth, 120 + kAvatarHeight}},
        {"ann", AnnElement(), {300, 200, 300 + kAvatarWidth, 200 + kAvatarHeight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_NE(c.member, nullptr);
        CMemberWnd* wnd = CMemberWnd::WindowOf(c.member);
        ASSERT_NE(wnd, nullptr);
        ASSERT_TRUE(wnd->m_hWnd);
        EXPECT_EQ(win::GetParent(wnd->m_hWnd), View());
        EXPECT_TRUE(wnd->IsWindowVisible());
        const win::RECT rect = InView(*wnd);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
    }
    EXPECT_EQ(CMemberWnd::WindowOf(&Me())->IsMyselfWnd(), true);
    EXPECT_EQ(CMemberWnd::WindowOf(AnnElement())->IsPresenceWnd(), true);

    // The avatars-shown flag of the place hides both.
    Place().SetFlags(0);
    EXPECT_FALSE(CMemberWnd::WindowOf(&Me())->IsWindowVisible());
    EXPECT_FALSE(CMemberWnd::WindowOf(AnnElement())->IsWindowVisible());
}

TEST_F(ProgramRoomWindowsServerTest, AnnsLineComesUpInABalloonBesideHerAvatarUntilItRunsOut)
{
    app->GetSettings().BalloonTime = 1;
    // The login address switched the filter on; the server listed one word.
    app->GetWordList().SetWords("darn");
    app->SetChatFilterFlag(true);
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    CMemberWnd* annWnd = CMemberWnd::WindowOf(AnnElement());
    ASSERT_NE(annWnd, nullptr);

    ASSERT_TRUE(ann->sayInRoom("darn, it works"));
    CBalloonManager* balloons = chat.Balloons();
    ASSERT_NE(balloons, nullptr);
    ASSERT_TRUE(Until([&] { return !balloons->Entries().empty(); }));
    ASSERT_EQ(balloons->Entries().size(), 1u);
    const CBalloonEntry entry = balloons->Entries().front();
    EXPECT_EQ(entry.owner, annWnd);
    // The chat window runs the balloons' timer.
    EXPECT_NE(balloons->GetTimerId(), 0u);

    // A room line's balloon stands in the view, above-left of her avatar with room above her:
    // its corner overlaps the avatar's by 20 across and 7 down.
    CBalloonWnd* balloon = entry.balloon;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(win::GetParent(balloon->m_hWnd), View());
    EXPECT_TRUE(balloon->IsWindowVisible());
    EXPECT_EQ(entry.side, 0);
    win::RECT rect{};
    win::GetWindowRect(balloon->m_hWnd, &rect);
    win::MapWindowPoints(nullptr, View(), reinterpret_cast<win::POINT*>(&rect), 2);
    const win::RECT owner = InView(*annWnd);
    EXPECT_EQ(rect.right, owner.left + 20);
    EXPECT_EQ(rect.bottom, owner.top + 7);
    // The program's one word filter masked the balloon's text, as it masks the transcript's.
    EXPECT_EQ(balloon->text.substr(0, 4), "####");
    EXPECT_EQ(roomWindows->WordFilter().FilterWords("darn, it works"), "####, it works");

    // The chat window's timer runs the balloon's ticks: Medium, 23 ticks and 3 more for the 14
    // bytes of the line; it goes at the next.
    for (int tick = 1; tick <= 26; ++tick)
        RunTick();
    ASSERT_EQ(balloons->Entries().size(), 1u);
    EXPECT_EQ(balloons->Entries().front().ticks, 26);
    RunTick();
    EXPECT_TRUE(balloons->Entries().empty());
    EXPECT_EQ(balloons->GetTimerId(), 0u);
}

// The chat window follows the session: the title names the server once connected, the room mode
// of an ordinary place brings the tours and games menus, the menu rules see the member in the
// room, and ann's line shows in the room page's
// transcript under her display name while its balloon stands by her avatar.
TEST_F(ProgramRoomWindowsServerTest, TheChatWindowFollowsTheSessionAndShowsAnnsLine)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    CChatWnd* window = chat.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetWindowText().find("[" + app->m_serverHost + "]"), std::string::npos)
        << window->GetWindowText();
    win::CMenu* bar = window->GetMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuString(4, win::MF_BYPOSITION), "&Guided Tours");
    EXPECT_EQ(bar->GetMenuString(5, win::MF_BYPOSITION), "Ga&mes");
    EXPECT_FALSE(window->IsAuditoriumMode());
    // The menu rules read where the local member stands: in the room, the Avatars popup offers
    // the flips as it opens.
    win::HMENU avatars = win::GetSubMenu(bar->GetSafeHmenu(), int(ChatMenuAdapter::kAvatarsPopup));
    ASSERT_NE(avatars, nullptr);
    window->SendMessage(win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(avatars),
                        win::MAKELPARAM(ChatMenuAdapter::kAvatarsPopup, 0));
    win::CMenu* avatarsMenu = win::CMenu::FromHandle(avatars);
    EXPECT_EQ(avatarsMenu->GetMenuString(kCmdFlipHorizontally, win::MF_BYCOMMAND), "Flip Horizontally");

    ASSERT_TRUE(ann->sayInRoom("hello from ann"));
    CBalloonManager* balloons = chat.Balloons();
    ASSERT_NE(balloons, nullptr);
    ASSERT_TRUE(Until([&] { return !balloons->Entries().empty(); }));
    const CBalloonEntry entry = balloons->Entries().front();
    EXPECT_EQ(entry.owner, CMemberWnd::WindowOf(AnnElement()));
    ASSERT_NE(entry.balloon, nullptr);
    EXPECT_EQ(win::GetParent(entry.balloon->m_hWnd), View());
    EXPECT_EQ(entry.balloon->text, "hello from ann");

    ASSERT_NE(window->GetTabHost(), nullptr);
    auto* roomPage = dynamic_cast<CChatInputPage*>(window->GetTabHost()->GetRoomPage());
    ASSERT_NE(roomPage, nullptr);
    const TranscriptModel& model = roomPage->transcript.Model();
    const std::string annName = app->GetMemberName(AnnElement());
    bool shown = false;
    for (size_t i = 0; i < model.LineCount(); ++i)
        shown = shown ||
                (model.Name(i) == annName && model.Line(i).text.find("hello from ann") != std::string::npos);
    EXPECT_TRUE(shown) << "ann's line is not in the room page's transcript";
}

TEST_F(ProgramRoomWindowsServerTest, TheCoresOwnCallsReachTheWindows)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    auto* own = dynamic_cast<CPresenceWnd*>(CMemberWnd::WindowOf(&Me()));
    ASSERT_NE(own, nullptr);

    // Whispers barred: the own avatar wears the muted mark until they are allowed again.
    Place().whisperBlocked(0);
    EXPECT_TRUE(own->muted);
    Place().whisperUnblocked();
    EXPECT_FALSE(own->muted);

    // An auditorium's line: Medium lifetime, the balloon inside the chat window.
    IChatWindowView& view = app->ChatView();
    EXPECT_EQ(view.GetBalloonLifetime(1), 23);
    app->ChatLines().AddBalloon(*AnnElement(), BalloonAnchor::ChatWindow, view.GetBalloonLifetime(1),
                                "hello stage", "");
    CBalloonManager* balloons = chat.Balloons();
    ASSERT_EQ(balloons->Entries().size(), 1u);
    EXPECT_EQ(balloons->Entries().front().owner, CMemberWnd::WindowOf(AnnElement()));
    EXPECT_EQ(win::GetParent(balloons->Entries().front().balloon->m_hWnd), chat.Window()->m_hWnd);
}

// The avatar windows' menus run on the program's command and action sites: another member's
// Alert and the own faces (from the own window's menu and from the chat window's Avatars items)
// reach the server, the faces read and change the application's face settings, and a face file
// that cannot be read shows the application's box and clears that face's setting.
TEST_F(ProgramRoomWindowsServerTest, AvatarCommandsRunOnTheApplicationAndReachTheServer)
{
    win::test::TempFolder folder("zxfaces");
    const std::string angry = folder.path() + "/angry.gif";
    std::ofstream(angry, std::ios::binary) << roomtest::kTinyGif;
    const std::string missing = folder.path() + "/missing.gif";
    CAppSettings& settings = app->GetSettings();
    settings.SelFace = 1;
    settings.PictureAngry = angry;
    settings.PictureSad = missing;
    std::vector<std::string> boxes;
    win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
        boxes.push_back(box.text);
        return win::IDOK;
    });
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    const uint32_t me = Me().id();
    const uint32_t annId = AnnElement()->id();
    CMemberWnd* own = CMemberWnd::WindowOf(&Me());
    CMemberWnd* annWnd = CMemberWnd::WindowOf(AnnElement());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(annWnd, nullptr);

    // Another member's menu: Alert.
    annWnd->SendMessage(win::WM_COMMAND, kCmdMemberAlert, 0);
    // The own menu: happy, which has no file.
    own->SendMessage(win::WM_COMMAND, kCmdFaceHappy, 0);
    EXPECT_EQ(settings.SelFace, 2);
    // The chat window's Avatars items (numbered apart from the own menu's): angry, with its file;
    // then sad, whose file is missing.
    chat.Window()->SendMessage(win::WM_COMMAND, kCmdAvatarsMenuAngry, 0);
    EXPECT_EQ(settings.SelFace, 3);
    chat.Window()->SendMessage(win::WM_COMMAND, kCmdAvatarsMenuSad, 0);
    win::SetMessageBoxScript(nullptr);
    EXPECT_EQ(settings.SelFace, 3);
    EXPECT_EQ(settings.PictureSad, "");
    EXPECT_EQ(settings.PictureAngry, angry);
    // The box's blank prefix is joined straight to the text.
    EXPECT_EQ(boxes, std::vector<std::string>{" Unable to change the avatar. File " + missing +
                                              " corrupted or not found."});

    // The server reads on its own thread: wait for the last face's request.
    ASSERT_TRUE(Until([&] { return SentOperations(1, me, 19).size() == 4; }));
    const std::string head = coretest::HexU32(me);
    // Operation 18: the member alerted.
    EXPECT_EQ(SentOperations(1, me, 18),
              std::vector<std::string>{head + " 00 12 " + coretest::HexU32(annId)});
    // Operation 19, attribute 31: happy 483, angry 482, sad 480, and angry again once sad failed.
    EXPECT_EQ(SentOperations(1, me, 19), (std::vector<std::string>{head + " 00 13 00 00 1f 00 03 34 38 33",
                                                                   head + " 00 13 00 00 1f 00 03 34 38 32",
                                                                   head + " 00 13 00 00 1f 00 03 34 38 30",
                                                                   head + " 00 13 00 00 1f 00 03 34 38 32"}));
    // Operation 22: the picture's version and whether data follows; happy has no file (version 1,
    // none), angry sends its file's bytes as a block (version 2).
    EXPECT_EQ(
        SentOperations(1, me, 22),
        (std::vector<std::string>{
            head + " 00 16 01 00",
            head + " 00 16 02 01 " + zxserver::hexText(zxserver::WireWriter().blob(roomtest::kTinyGif).take())}));
}

// A page command the directory program hands over that must wait for the server's answer to its
// member lookup: the chat window keeps it, the application's chain of request answers offers the
// answer to the window's waiting commands while the browser view is embedded, and the command
// runs with the member the server found: the interaction item goes to that member as a whisper.
TEST_F(ProgramRoomWindowsServerTest, AWaitingDirectoryLinkRunsOnTheServersAnswer)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    ASSERT_TRUE(app->IsEmbeddedBrowser());
    CChatWnd* window = chat.Window();
    DirectoryChannel& channel = window->GetDirectoryChannel();
    ASSERT_EQ(Me().id(), 100u);

    std::string link = "ZXM://x/?actn=2&guestName=Rolf&intrctionId=5&intrctionType=Q&sndr=Bo&msg=Hi";
    link.push_back('\0');
    win::COPYDATASTRUCT record{};
    record.dwData = DirectoryChannel::kLinkFollowed;
    record.cbData = static_cast<win::DWORD>(link.size());
    record.lpData = link.data();
    ASSERT_EQ(window->SendMessage(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&record)), 1);
    // The record is handled when the window reaches it, alone here so that the server's answer
    // cannot overtake: the command asks for the member and waits.
    win::MSG posted{};
    ASSERT_TRUE(win::PeekMessage(&posted, window->m_hWnd, DirectoryChannel::kWmDirectoryRecord,
                                 DirectoryChannel::kWmDirectoryRecord, win::PM_REMOVE));
    win::DispatchMessage(&posted);
    EXPECT_EQ(channel.GetPendingCount(), 1u);
    fakes.Take();
    ASSERT_TRUE(Until([&] { return channel.GetPendingCount() == 0; })) << "the answer did not reach it";
    // Message 10 from member 100: request 1, flag 0, the name, flags 0 and 1.
    EXPECT_EQ(SentBy(1, "00 0a"),
              std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                  "00 0a 00 | 00 00 00 64 | 00 00 00 01 | 00 00 00 00 | 00 04 'Rolf' | 00 | 01"))});
    // The window's command took the answer: nothing after it in the chain saw it.
    const std::string chain = fakes.Take();
    EXPECT_EQ(chain.find("OfferUrlReply"), std::string::npos) << chain;
    EXPECT_EQ(chain.find("NotifySend"), std::string::npos) << chain;
    // Message 5 from member 100: the item's text, a control block (type 4, subtype 7), to member 100.
    ASSERT_TRUE(Until([&] { return !SentBy(1, "00 05").empty(); }));
    EXPECT_EQ(SentBy(1, "00 05"), std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                                      "00 05 00 | 00 00 00 64 | 00 0e 'ITEM Q,5,Bo,Hi' | 00 00 00 02 04 07 | "
                                      "00 00 00 64"))});
}

// The member commands of the chat window's menu bar as they open, named by the window's menu rules
// and then enabled or greyed by the application's own command rules (the frame's update): by
// where the local member stands, the kind of place and the member's base type. In an auditorium
// place the Au&ditorium menu stands in place of the tours and games menus.
TEST_F(ProgramRoomWindowsServerTest, MemberCommandsOfTheMenuBarByWhereTheMemberStands)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    CChatWnd* window = chat.Window();
    ASSERT_NE(window, nullptr);
    ZxMember& me = Me();
    ZxGroup* room = Place().list0();
    const uint32_t placeType = Place().type();
    const uint32_t memberType = me.type();

    // The item once the popup of the bar that holds it has opened; "(none)" when none holds it.
    auto opened = [&](win::UINT id) {
        win::HMENU bar = window->GetMenu()->GetSafeHmenu();
        for (int i = 0; i < win::GetMenuItemCount(bar); ++i) {
            win::HMENU popup = win::GetSubMenu(bar, i);
            if (!popup || win::GetMenuState(popup, id, win::MF_BYCOMMAND) == win::UINT(-1))
                continue;
            window->SendMessage(win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(popup),
                                win::MAKELPARAM(i, 0));
            return menutest::ShownItem(popup, id);
        }
        return std::string("(none)");
    };

    enum class Stands
    {
        Outside, // the place's second container
        InRoom,  // the room container
        InGroup, // a group of the kind in the room container
        InRow,   // an auditorium row outside the room container
    };
    struct Case
    {
        const char* where;
        Stands stands;
        uint32_t groupType;
        bool leads;
        bool auditorium;
        uint32_t baseType;
        uint32_t status; // the status picture: 1 ready
        const char* enter;
        const char* game;
        const char* tour;
    };
    // clang-format off
    const Case cases[] = {
        {"outside the room", Stands::Outside, 0, false, false, 0x100, 1,
         "&Enter Room", "&Start a Game...", "&Guide a Tour (grey)"},
        {"in the room", Stands::InRoom, 0, false, false, 0x100, 1,
         "L&eave Room", "&Start a Game...", "&Guide a Tour"},
        {"in the room, not ready", Stands::InRoom, 0, false, false, 0x100, 0,
         "L&eave Room (grey)", "&Start a Game...", "&Guide a Tour (grey)"},
        {"staff in the room", Stands::InRoom, 0, false, false, 0x112, 1,
         "L&eave Room", "&Start a Game...", "&Guide a Tour"},
        {"guiding a tour", Stands::InGroup, kTourGroupType, true, false, 0x100, 1,
         "L&eave Room", "&Start a Game...", "&End Tour"},
        {"on a tour", Stands::InGroup, kTourGroupType, false, false, 0x100, 1,
         "L&eave Room", "&Start a Game...", "&Leave Tour"},
        {"leading a game", Stands::InGroup, kGameTableGroupType, true, false, 0x100, 1,
         "L&eave Room", "&End Game", "&Guide a Tour (grey)"},
        {"playing a game", Stands::InGroup, kGameTableGroupType, false, false, 0x100, 1,
         "L&eave Room", "&Leave Game", "&Guide a Tour (grey)"},
        {"in a one-on-one", Stands::InGroup, kPairGroupType, true, false, 0x100, 1,
         "L&eave Room", "&Start a Game...", "&Guide a Tour"},
        {"auditorium, outside", Stands::Outside, 0, false, true, 0x100, 1,
         "&Enter Stage", "(none)", "(none)"},
        {"auditorium, on stage", Stands::InRoom, 0, false, true, 0x100, 1,
         "L&eave Stage", "(none)", "(none)"},
        {"host on stage", Stands::InRoom, 0, false, true, 0x111, 1,
         "L&eave Stage", "(none)", "(none)"},
        {"auditorium row", Stands::InRow, kRowGroupType, false, true, 0x100, 1,
         "&Enter Stage", "(none)", "(none)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Where the member stands, as the session would have placed it.
        std::unique_ptr<ZxGroup> group;
        ZxGroup* holder = c.stands == Stands::Outside ? Place().list1() : room;
        if (c.groupType) {
            group = std::make_unique<ZxGroup>();
            group->setType(c.groupType);
            group->setId(7000);
            (c.stands == Stands::InRow ? Place().list1() : room)->addChild(group.get());
            holder = group.get();
        }
        room->removeChild(&me);
        if (c.leads)
            holder->addOwnedChild(&me);
        else
            holder->addChild(&me);
        me.setType((memberType & ~0xffffu) | c.baseType);
        Place().setType(c.auditorium ? 0x801 : placeType);
        window->SetRoomMode(c.auditorium ? 1 : 0, TRUE);
        status.SetState(c.status);

        EXPECT_EQ(opened(kCmdEnterChatRoom), c.enter);
        EXPECT_EQ(opened(kCmdStartGame), c.game);
        EXPECT_EQ(opened(kCmdGuideTour), c.tour);

        holder->removeChild(&me);
        room->addChild(&me);
        if (group) {
            group->parent()->removeChild(group.get());
            group->setId(0);
        }
    }
    me.setType(memberType);
    Place().setType(placeType);
    window->SetRoomMode(0, TRUE);
}

// The picture chooser of the Tour Setup dialog: it chooses one picture and records how it was asked.
class ChoosingGallery : public IAvatarGallery
{
public:
    explicit ChoosingGallery(std::string chosen) : m_chosen(std::move(chosen)) {}
    win::INT_PTR DoModal(const AvatarGalleryRequest& request) override
    {
        requests.push_back(request);
        return win::IDOK;
    }
    std::string GetChosenPath() override { return m_chosen; }
    std::string GetChosenFolder() override { return "tours/"; }

    std::vector<AvatarGalleryRequest> requests;

private:
    std::string m_chosen;
};

// Set Up Tour from the chat window's menu runs the Tour Setup dialog on the application, in its
// modal state: a name, "11 Avatars", a picture from the chooser and OK store the settings and
// write them to the settings file. Guide a Tour then asks the server for that tour at the own
// position, and the tour's window stands in the view with the own avatar on it.
TEST_F(ProgramRoomWindowsServerTest, SetUpTourThenGuideATourAsksForTheChosenTour)
{
    std::filesystem::create_directories(folder.path() + "/tours");
    std::ofstream(folder.path() + "/tours/bus.gif", std::ios::binary) << roomtest::kTinyGif;
    ChoosingGallery gallery("tours/bus.gif");
    tourSetup->UseGallery(&gallery);
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    const uint32_t me = Me().id();

    bool modal = false;
    int shown = 0;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        ++shown;
        ASSERT_EQ(dialog.caption, "Tour Setup");
        modal = app->IsModal();
        dialog.setText(1006, "Harbour walk");
        dialog.click(1051);
        dialog.click(1004);
        dialog.click(win::IDOK);
    });
    chat.Window()->SendMessage(win::WM_COMMAND, 32777, 0);
    win::SetDialogScript(nullptr);
    tourSetup->UseGallery(nullptr);
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(app->IsModal());
    ASSERT_EQ(gallery.requests.size(), 1u);
    EXPECT_EQ(gallery.requests[0].title, "Tour Garage");
    EXPECT_EQ(gallery.requests[0].cellWidth, 150);
    EXPECT_EQ(gallery.requests[0].cellHeight, 75);

    const CAppSettings& settings = app->GetSettings();
    EXPECT_EQ(settings.TourCapacity, 11);
    EXPECT_EQ(settings.TourName, "Harbour walk");
    EXPECT_EQ(settings.tourNameIsDefault, 0);
    EXPECT_EQ(settings.TourPicture11, "tours/bus.gif");
    // The tour of 2 keeps no picture, so a tour of 2 is guided without one and without a box.
    EXPECT_EQ(settings.TourPicture2, "");
    EXPECT_EQ(settings.GetInt("Tour", "Capacity", 0), 11);
    EXPECT_EQ(settings.GetString("Tour", "Name", ""), "Harbour walk");
    EXPECT_EQ(settings.GetString("Tour", "11Picture", ""), "tours/bus.gif");

    // Guide a Tour wants the status picture ready, as the program's community stand-in leaves it
    // once in the room; here the community's calls go to the recording fakes.
    status.SetState(1);
    chat.Window()->SendMessage(win::WM_COMMAND, 32789, 0);
    ASSERT_TRUE(Until([&] { return SentOperations(1, me, 10).size() == 1; }));
    // Operation 10 at the own element: the group info in full (name, the GIF as picture kind 0,
    // no attributes, 11 seats, dissolved when its owner leaves), type 513, the room's list, tag 1,
    // no partner, and the own locator.
    EXPECT_EQ(SentOperations(1, me, 10)[0],
              coretest::HexU32(me) +
                  " 00 0a 01 00 0c 48 61 72 62 6f 75 72 20 77 61 6c 6b 00 01 00 00 00 2b " +
                  zxserver::hexText(roomtest::kTinyGif) + " 00 00 00 0b 00 04 02 01 " +
                  coretest::HexU32(Place().list0()->id()) + " 00 01 00 02 07 d0 0b b8");

    // The server's answer makes the tour: its window in the view, the own avatar on it.
    ASSERT_TRUE(Until([&] {
        ZxGroup* tour = Me().parent();
        return tour && tour != Place().list0() && CMemberWnd::WindowOf(tour) &&
               CMemberWnd::WindowOf(tour)->m_hWnd;
    }));
    ZxGroup* tour = Me().parent();
    EXPECT_EQ(tour->type() & 0xffff, 0x201u);
    EXPECT_EQ(tour->parent(), Place().list0());
    auto* tourWnd = dynamic_cast<CTourWnd*>(CMemberWnd::WindowOf(tour));
    ASSERT_NE(tourWnd, nullptr);
    EXPECT_EQ(win::GetParent(tourWnd->m_hWnd), View());
    EXPECT_TRUE(tourWnd->IsWindowVisible());
    // The own avatar is placed on the tour by messages that follow the tour window's making.
    ASSERT_TRUE(Until([&] {
        const CMemberWnd* placed = CMemberWnd::WindowOf(&Me());
        return placed && placed->m_hWnd && win::GetParent(placed->m_hWnd) == tourWnd->m_hWnd &&
               placed->IsWindowVisible();
    }));
    CMemberWnd* own = CMemberWnd::WindowOf(&Me());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(win::GetParent(own->m_hWnd), tourWnd->m_hWnd);
    EXPECT_TRUE(own->IsWindowVisible());
}

// Without a chooser of its own the program's Tour Setup runs the picture chooser on the tour
// folder of the settings, in browse mode: the picture chosen there becomes the tour's picture and
// its folder the tour folder.
TEST_F(ProgramRoomWindowsServerTest, ChangeInTourSetupChoosesFromTheTourFolder)
{
    const std::string tours = folder.path() + "/Exts/Tours";
    std::filesystem::create_directories(tours);
    std::ofstream(tours + "/bus.gif", std::ios::binary) << roomtest::kTinyGif;
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);

    std::vector<std::string> captions;
    bool treeShown = false;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        captions.push_back(dialog.caption);
        if (dialog.caption == "Tour Garage") {
            const win::DialogItemShown* drives = dialog.find(1080);
            treeShown = drives && drives->visible;
            dialog.click(win::IDOK);
            return;
        }
        dialog.click(1051);
        dialog.click(1004);
        dialog.click(win::IDOK);
    });
    chat.Window()->SendMessage(win::WM_COMMAND, 32777, 0);
    win::SetDialogScript(nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Tour Setup", "Tour Garage"}));
    EXPECT_TRUE(treeShown);
    const CAppSettings& settings = app->GetSettings();
    EXPECT_EQ(settings.TourPicture11, tours + "/bus.gif");
    EXPECT_EQ(settings.Tours, tours);
}

// The preview's double click guides a tour only while Guide a Tour is enabled in the chat
// window's menu bar, as its rule stands at the click: an item left enabled by the last opening of
// its menu does not guide once the rule says no, and one left disabled guides once it says yes.
TEST_F(ProgramRoomWindowsServerTest, ThePreviewsDoubleClickGuidesByTheMenuRuleAtTheClick)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    const uint32_t me = Me().id();
    CChatWnd* window = chat.Window();
    win::HMENU tours = win::GetSubMenu(window->GetMenu()->GetSafeHmenu(), 4);
    ASSERT_NE(tours, nullptr);

    struct Case
    {
        uint32_t statusWhenOpened; // the status picture's state when the menu last opened
        uint32_t statusAtClick;
        bool guides;
    };
    for (const Case c : {Case{1, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.guides ? "guides" : "only closes");
        status.SetState(c.statusWhenOpened);
        window->SendMessage(win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(tours),
                            win::MAKELPARAM(4, 0));
        EXPECT_EQ(win::GetMenuState(tours, 32789, win::MF_BYCOMMAND) == 0, c.statusWhenOpened == 1);
        status.SetState(c.statusAtClick);
        app->GetSettings().TourName = "Quay walk";
        app->GetSettings().tourNameIsDefault = 0;
        bool closed = false;
        win::SetDialogScript([&](const win::DialogShown& shown) {
            auto* dialog = dynamic_cast<CTourSetupDlg*>(win::CWnd::FromHandlePermanent(shown.dialog));
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->Selected(), nullptr);
            dialog->Selected()->SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(5, 5));
            win::test::PumpPending();
            closed = !win::IsWindowVisible(shown.dialog);
            if (!closed)
                shown.end(win::IDCANCEL);
        });
        window->SendMessage(win::WM_COMMAND, 32777, 0);
        win::SetDialogScript(nullptr);
        EXPECT_TRUE(closed);
        // Guiding saved the settings first: the name is in the file.
        EXPECT_EQ(app->GetSettings().GetString("Tour", "Name", ""), c.guides ? "Quay walk" : "");
        if (c.guides) {
            ASSERT_TRUE(Until([&] { return SentOperations(1, me, 10).size() == 1; }));
        }
        pump->settle();
        EXPECT_EQ(SentOperations(1, me, 10).size(), c.guides ? 1u : 0u);
    }
}

// The preview dragged into the room: onto ann's avatar the drop is refused; onto a free spot of the
// room the own avatar is asked to move there, and the settings are saved and the tour asked for.
TEST_F(ProgramRoomWindowsServerTest, ThePreviewDroppedInTheRoomMovesTheOwnAvatarAndGuides)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    const uint32_t me = Me().id();
    const size_t movesBefore = SentOperations(1, me, 6).size();
    auto onScreen = [&](win::POINT inView) {
        win::ClientToScreen(View(), &inView);
        return inView;
    };
    win::RECT annRect = InView(*CMemberWnd::WindowOf(AnnElement()));
    const win::POINT onAnn =
        onScreen({(annRect.left + annRect.right) / 2, (annRect.top + annRect.bottom) / 2});
    // 80 % across and a quarter down the 600 x 400 room.
    const win::POINT free = onScreen({480, 100});
    app->GetSettings().TourName = "Pier walk";
    app->GetSettings().tourNameIsDefault = 0;

    bool closed = false;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        // Out of the view's way, so the points above lie on the room.
        win::SetWindowPos(shown.dialog, nullptr, 1200, 900, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
        auto* dialog = dynamic_cast<CTourSetupDlg*>(win::CWnd::FromHandlePermanent(shown.dialog));
        ASSERT_NE(dialog, nullptr);
        CTourPreviewWnd* preview = dialog->Selected();
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(dialog->IsPreviewDropPoint(*preview, onAnn.x, onAnn.y));
        EXPECT_TRUE(dialog->IsPreviewDropPoint(*preview, free.x, free.y));
        EXPECT_TRUE(dialog->PerformPreviewDrop(free.x, free.y));
        win::test::PumpPending();
        closed = !win::IsWindowVisible(shown.dialog);
        if (!closed)
            shown.end(win::IDCANCEL);
    });
    chat.Window()->SendMessage(win::WM_COMMAND, 32777, 0);
    win::SetDialogScript(nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(app->GetSettings().GetString("Tour", "Name", ""), "Pier walk");

    ASSERT_TRUE(Until([&] { return SentOperations(1, me, 10).size() == 1; }));
    // Operation 6: to the room's list at (8000, 2500), the own request's tag, no record.
    const std::vector<std::string> moves = SentOperations(1, me, 6);
    ASSERT_EQ(moves.size(), movesBefore + 1);
    EXPECT_EQ(moves.back(), coretest::HexU32(me) + " 00 06 " + coretest::HexU32(Place().list0()->id()) +
                                " 02 1f 40 09 c4 00 01 00");
}

// The own typed line comes back from the server as a line said to the room, and a line of the
// client core (a presence notice) is added by the commands' site: each stands in the room page's
// transcript once.
TEST_F(ProgramRoomWindowsServerTest, TheOwnLineAndTheCoresLineStandInTheRoomPageOnce)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    auto* page = dynamic_cast<CChatInputPage*>(chat.TabHost()->GetActivePage());
    ASSERT_NE(page, nullptr);
    const TranscriptModel& model = page->transcript.Model();
    auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t i = 0; i < model.LineCount(); ++i)
            n += model.Line(i).text.find(text) != std::string::npos ? 1 : 0;
        return n;
    };

    page->chatLine.SetWindowText("evening all");
    page->OnSend();
    ASSERT_TRUE(Until([&] { return count("evening all") > 0; }));
    commands->AddTranscriptLine("***", "[ a notice ]", 0);
    // Ann's line after the own one: by then every echo of the own line has come.
    ASSERT_TRUE(ann->sayInRoom("and to you"));
    ASSERT_TRUE(Until([&] { return count("and to you") > 0; }));
    pump->settle();
    EXPECT_EQ(count("evening all"), 1);
    EXPECT_EQ(count("[ a notice ]"), 1);
    EXPECT_EQ(count("and to you"), 1);
}

// Entering zooms the own avatar: with the status picture's window (the chat window's child 266)
// the real animator flies the outline from it and shows the avatar when the flight ends; without
// one there is nothing to fly from and the avatar is shown at once.
TEST_F(ProgramRoomWindowsServerTest, TheOwnAvatarsZoomFliesOnlyFromAStatusPictureWindow)
{
    EnterWithAnn(ZxLocator::ofPair(2000, 3000), 5000, 5000);
    CMemberWnd* own = CMemberWnd::WindowOf(&Me());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(commands->ZoomAnimator(), nullptr);
    CRectAnimator& zoom = *commands->ZoomAnimator();

    for (bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with the status picture's window" : "without it");
        win::HWND picture = nullptr;
        if (withPicture) {
            picture = win::CreateWindowEx(
                0, "STATIC", "INDICATION", win::WS_CHILD | win::WS_VISIBLE, 10, 10, 40, 30,
                chat.Window()->m_hWnd, nullptr, nullptr, nullptr);
            ASSERT_NE(picture, nullptr);
        }
        own->ShowWindow(win::SW_HIDE);
        app->ShowAvatarZoom(1, 0);
        EXPECT_EQ(zoom.IsRunning(), withPicture);
        EXPECT_EQ(own->IsWindowVisible() != 0, !withPicture);
        for (int tick = 0; tick < 1000 && zoom.IsRunning(); ++tick) {
            win::clock::Advance(1);
            win::test::Pump();
        }
        EXPECT_FALSE(zoom.IsRunning());
        EXPECT_TRUE(own->IsWindowVisible());
        if (picture)
            win::DestroyWindow(picture);
    }
}

// Seated in an auditorium row, the local member sees the row's strip as the chat window's side
// pane above the tabs, its own avatar in its seat and an empty seat in every other. Show My Row
// (32837) takes the strip out of the side pane and hides it, and puts it back, shown with its
// seats. Dragging the own avatar onto another empty seat seats the member there at the server.
TEST_F(ProgramRoomWindowsServerTest, TheOwnRowStandsInTheSidePaneAndTakesTheOwnAvatarsDrops)
{
    Model()->defineAuditorium("aud.htm", 8, {2, 16, "Row"});
    ASSERT_TRUE(ConnectAndSignOn());
    Place().navigate("aud.htm", "");
    ASSERT_TRUE(Until([&] { return Place().entered(); }));
    status.SetState(1);
    const uint32_t rowId = Place().list1()->id() + 1;
    ASSERT_EQ(Me().requestMove(rowId, ZxLocator::ofNumber(3), 1), 0u);
    ASSERT_TRUE(Until([&] { return Me().parent() && Me().parent()->id() == rowId; }));
    pump->settle();

    CRowWnd* strip = CRowWnd::WindowOf(*Me().parent());
    ASSERT_NE(strip, nullptr);
    CChatTabHost* host = chat.Window()->GetTabHost();
    CMemberWnd* own = CMemberWnd::WindowOf(&Me());
    auto shown = [&] {
        return std::vector<bool>{host->sidePane == strip, strip->IsWindowVisible() != FALSE,
                                 own->IsWindowVisible() != FALSE};
    };
    EXPECT_EQ(strip->GetParent(), host->parentPane);
    EXPECT_EQ(own->GetParent(), strip);
    EXPECT_EQ(strip->EmptySeatCount(), 15u);
    // Once the enter animation is over, the own avatar sits in its seat.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    app->OnCmdMsg(kCmdShowMyRow, win::CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    app->OnCmdMsg(kCmdShowMyRow, win::CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));

    CEmptySeatWnd* seven = nullptr;
    for (size_t i = 0; i < strip->EmptySeatCount(); ++i)
        if (strip->EmptySeatAt(i)->SeatNumber() == 7)
            seven = strip->EmptySeatAt(i);
    ASSERT_NE(seven, nullptr);
    win::CRect from, to;
    own->GetWindowRect(&from);
    seven->GetWindowRect(&to);
    win::present::HeadlessPresenter::MoveMouse(from.CenterPoint());
    win::test::Pump();
    win::present::HeadlessPresenter::Drag(from.CenterPoint(), to.CenterPoint());
    // The server moves the member; the client takes its word.
    ASSERT_TRUE(Until([&] { return Me().locator() == ZxLocator::ofNumber(7); }));
    pump->settle();
    win::CRect cell;
    own->GetWindowRect(&cell);
    strip->ScreenToClient(&cell);
    EXPECT_EQ(cell.TopLeft(), strip->GetSeatPos(7));
    EXPECT_EQ(strip->EmptySeatCount(), 15u) << "seat 3 is empty again, seat 7 taken";
}

} // namespace
