// The place's page frame and the service frame with the real Chromium, headless, the program in the
// test's process signed on to the test server and its pages served by a small HTTP peer: the
// start page shows with its title in the caption and at the server; a click on a link in the page
// moves the member to that page's place, a click on a place link moves the member without the
// link being loaded; Back returns, and a typed address opens and moves. The start place's room
// stands with its members before its page has come. The Directory shows in the
// service frame, whose followed links move nobody; a stage member with the background switch on
// sets the stage's page instead of moving. An address that cannot be loaded moves nobody and says
// so in the status bar, but a place link still enters the place whose page is dead. Without
// Chromium the tests are skipped.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/SessionNumbers.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "platform/base/Trace.h"
#include "platform/browser/Browser.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "server/place/PlaceModel.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/ProcessTree.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chromiumpageframe {
namespace {

using namespace firstscreen;

struct Link
{
    std::string href;
    const char* colour;
};

// Links are coloured blocks down the page's left side, one 80 pixels high each, so that a click
// finds them by their pixels.
constexpr int kLinkHeight = 80;

std::string Page(const std::string& title, const std::vector<Link>& links)
{
    std::string page = "<html><head><title>" + title + "</title></head><body style=\"margin:0\">";
    for (const Link& link : links)
        page += "<a href=\"" + link.href + "\" style=\"display:block;width:160px;height:" +
                std::to_string(kLinkHeight) + "px;background:" + link.colour + "\"></a>";
    return page + "</body></html>";
}

win::HWND ControlOf(CBrowser* view)
{
    auto* embedded = dynamic_cast<CIEBrowser*>(view);
    return embedded ? embedded->control().GetControlWindow() : nullptr;
}

class ChromiumPageFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!win::test::ChromiumPresent()) {
            GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
        }
        ASSERT_NE(peer.Port(), 0);
        lobby = peer.Url("/lobby.htm");
        second = peer.Url("/second.htm");
        third = peer.Url("/third.htm");
        typed = peer.Url("/typed.htm");
        directory = peer.Url("/directory.htm");
        listing = peer.Url("/listing.htm");
        // Nothing listens there: Chromium shows its error page for it, which is no place's page.
        dead = "http://127.0.0.1:" + std::to_string(win::test::LocalHttpPeer::ClosedPort()) + "/gone.htm";
        Serve("/lobby.htm", Page("Lobby Page", {{"/second.htm", "#0000ff"}, {"zx:///?place=" + dead, "#ff00ff"}}));
        // The place link names the third place by its page's address, as the directory's do.
        Serve("/second.htm", Page("Second Page", {{"/lobby.htm", "#ff0000"}, {"zx:///?place=" + third, "#ffff00"}}));
        Serve("/third.htm", Page("Third Page", {}));
        Serve("/typed.htm", Page("Typed Page", {}));
        Serve("/directory.htm", Page("Directory Page", {{"/listing.htm", "#00ff00"}}));
        Serve("/listing.htm", Page("Listing Page", {}));
    }
    void TearDown() override
    {
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
    }

    void Serve(const std::string& path, const std::string& page)
    {
        peer.Set(path, {200, page, true, false, "text/html"});
    }

    // Signs the program on at the lobby's place; prepare adds to the server's model; members of
    // kMembers stand in its room.
    void Start(std::optional<zxserver::AuditoriumRows> rows = std::nullopt,
               std::function<void(zxserver::PlaceModel&)> prepare = {}, int members = 0)
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = members;
        options.realBrowser = true;
        options.pageHost = "127.0.0.2:" + std::to_string(peer.Port());
        options.directoryPage = directory;
        options.auditoriumRows = rows;
        options.prepareModel = [this, prepare](zxserver::PlaceModel& model) {
            for (const std::string* place : {&second, &third, &typed, &dead})
                model.definePlace(*place, 30);
            if (prepare)
                prepare(model);
        };
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "");
        ASSERT_EQ(scenario->Options().StartPlace(), lobby);
    }

    CSpyWnd* Frame() { return scenario->Program().Program().ChatWindow().Spy(); }
    CRarozedApp& App() { return scenario->Program().App(); }
    std::string PlaceOfRunner() { return scenario->Server().Model()->placeOf("Runner"); }
    std::string Caption(win::HWND window)
    {
        char text[512] = {};
        win::GetWindowText(window, text, sizeof text);
        return text;
    }
    std::string Caption() { return Caption(scenario->Program().Program().ChatWindow().Window()->m_hWnd); }
    bool CaptionHolds(const std::string& title)
    {
        return scenario->Until([&] { return Caption().find(title) != std::string::npos; });
    }
    bool ServerHasPage(const std::string& address, const std::string& title)
    {
        return scenario->Until([&] {
            return scenario->Server().Model()->pageOf("Runner") == std::pair<std::string, std::string>(address, title);
        });
    }
    // The page frame's history. The local welcome page shown while signing on may come first: its
    // load can be reported after the start place's page turned the recording on again.
    std::vector<std::string> PageHistory()
    {
        std::vector<std::string> history = Frame()->GetView()->GetHistory();
        if (!history.empty() && history.front().starts_with("file://"))
            history.erase(history.begin());
        return history;
    }
    std::string Location(CBrowser* view)
    {
        std::string location;
        view->GetLocation(location);
        return location;
    }
    // Clicks the control's link block at index once the page shows it.
    void ClickLink(win::HWND control, int index, win::COLORREF colour)
    {
        ASSERT_NE(control, nullptr);
        const int y = index * kLinkHeight + kLinkHeight / 2;
        ASSERT_TRUE(scenario->Until([&] {
            win::HDC dc = win::GetDC(control);
            const win::COLORREF c = win::GetPixel(dc, 40, y);
            win::ReleaseDC(control, dc);
            return c == colour;
        })) << "the link block never showed";
        win::POINT at{40, y};
        win::ClientToScreen(control, &at);
        const win::HWND under = win::WindowFromPoint(at);
        char name[64] = {};
        win::GetClassName(under, name, sizeof name);
        ASSERT_EQ(under, control) << "a " << name << " window stands over the link";
        win::present::HeadlessPresenter::Click(at);
    }
    // Chromium's renderer processes now.
    static size_t Renderers()
    {
        size_t count = 0;
        for (const win::test::TreeProcess& process : win::test::DescendantsOf(pid_t(win::test::ChromiumProcessId()))) {
            const std::string line = win::test::ReadWholeFile("/proc/" + std::to_string(process.pid) + "/cmdline");
            count += line.find("--type=renderer") != std::string::npos;
        }
        return count;
    }
    // Picks the item of the chat window's menu bar (a sub-menu's too) as the member does: the
    // menus opened, so that they name and enable their items, and the item's command sent.
    void PickMenuItem(const std::string& text)
    {
        win::HWND window = scenario->Program().Program().ChatWindow().Window()->m_hWnd;
        std::function<bool(win::HMENU)> pick = [&](win::HMENU menu) {
            for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
                if (win::HMENU sub = win::GetSubMenu(menu, i)) {
                    win::SendMessage(window, win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(sub), i);
                    if (pick(sub))
                        return true;
                    continue;
                }
                char item[128] = {};
                win::GetMenuString(menu, win::UINT(i), item, sizeof item, win::MF_BYPOSITION);
                if (item != text)
                    continue;
                EXPECT_EQ(win::GetMenuState(menu, win::UINT(i), win::MF_BYPOSITION) & win::MF_GRAYED, 0u) << text;
                win::PostMessage(window, win::WM_COMMAND, win::GetMenuItemID(menu, i), 0);
                return true;
            }
            return false;
        };
        ASSERT_TRUE(pick(win::GetMenu(window))) << "no menu item " << text;
    }
    // Clicks the close box in the window's caption.
    void ClickCloseBox(win::HWND window)
    {
        win::RECT rect{};
        win::GetWindowRect(window, &rect);
        for (int x = rect.right - 1; x > rect.left; --x)
            for (int y = rect.top; y < rect.top + 40; ++y)
                if (win::SendMessage(window, win::WM_NCHITTEST, 0, win::MAKELPARAM(x, y)) == win::HTCLOSE) {
                    win::present::HeadlessPresenter::Click(win::POINT{x, y});
                    return;
                }
        ADD_FAILURE() << "the window has no close box";
    }
    void Command(win::UINT id)
    {
        scenario->Program().Program().ChatWindow().Window()->SendMessage(win::WM_COMMAND, id, 0);
    }

    // On the test server's loopback address: the client takes 127.0.0.1 for its default server.
    win::test::LocalHttpPeer peer{"127.0.0.2"};
    win::test::TempFolder folder{"chromium-page-frame"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::string lobby, second, third, typed, directory, listing, dead;
};

TEST_F(ChromiumPageFrameTest, PagesShowInThePageFrameAndFollowedLinksMoveTheMember)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The start page: its title in the caption, and the server learns address and title.
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    EXPECT_NE(Caption().find("Lobby Page"), std::string::npos) << Caption();
    EXPECT_EQ(PlaceOfRunner(), lobby);

    // A click on the link in the page moves the member to the second page's place.
    ASSERT_NO_FATAL_FAILURE(ClickLink(ControlOf(Frame()->GetView()), 0, win::RGB(0, 0, 255)));
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == second; })) << PlaceOfRunner();
    EXPECT_EQ(PageHistory(), (std::vector<std::string>{lobby, second}));
    EXPECT_EQ(Frame()->GetLocationBar()->location(), second);
    EXPECT_TRUE(CaptionHolds("Second Page")) << Caption();
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/chromium-page-frame.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;

    // A click on the place link moves the member by the place command; the link itself is never
    // loaded, and arrived, the place opens its own page. The server moves the member before the
    // program hears of its arrival, on which it opens the arrived place's page: the link is
    // clicked once the program has arrived too.
    EXPECT_TRUE(scenario->Until([&] {
        const CPlace* place = App().GetPlace();
        return place && place->name() == second && place->m_moving == 0;
    })) << (App().GetPlace() ? App().GetPlace()->name() : "no place");
    ASSERT_NO_FATAL_FAILURE(ClickLink(ControlOf(Frame()->GetView()), 1, win::RGB(255, 255, 0)));
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == third; })) << PlaceOfRunner();
    EXPECT_TRUE(ServerHasPage(third, "Third Page"));
    for (const std::string& page : Frame()->GetView()->GetHistory())
        EXPECT_EQ(page.rfind("zx:", 0), std::string::npos) << page;
    for (const auto& request : peer.Requests())
        EXPECT_EQ(request.target.find("place="), std::string::npos) << request.target;

    // Back returns to the page before and its place; again, to the first.
    Command(kCmdBack);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == second; })) << PlaceOfRunner();
    EXPECT_TRUE(ServerHasPage(second, "Second Page"));
    Command(kCmdBack);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == lobby; })) << PlaceOfRunner();
    EXPECT_TRUE(CaptionHolds("Lobby Page")) << Caption();

    // A typed address opens and moves.
    Frame()->SetLocation(typed, 1);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == typed; })) << PlaceOfRunner();
    EXPECT_TRUE(CaptionHolds("Typed Page")) << Caption();
    EXPECT_TRUE(ServerHasPage(typed, "Typed Page"));
}

TEST_F(ChromiumPageFrameTest, TheRoomShowsItsMembersWhileTheStartPlacesPageIsStillOnItsWay)
{
    // The lobby's page comes only when the test lets it.
    win::test::LocalHttpPeer::Answer held{200, Page("Lobby Page", {}), true, false, "text/html"};
    held.held = true;
    peer.Set("/lobby.htm", held);
    ASSERT_NO_FATAL_FAILURE(Start(std::nullopt, {}, int(kMembers.size())));
    // In the room, the own avatar and both members' drawn over the view, and still no page.
    const FirstScreenRects rects = scenario->Rects();
    const ScreenPixels screen = HeadlessScreen();
    const uint32_t background = screen.at(rects.view.left + 1, rects.view.top + 1);
    for (const win::RECT& avatar : {rects.ownAvatar, rects.memberAvatars[0], rects.memberAvatars[1]})
        EXPECT_EQ(CheckAvatarDrawn(screen, avatar, background), "") << RectText(avatar);
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/chromium-page-frame-room-before-page.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;
    EXPECT_EQ(PlaceOfRunner(), lobby);
    EXPECT_EQ(Caption().find("Lobby Page"), std::string::npos) << Caption();
    EXPECT_FALSE(scenario->Server().Model()->pageOf("Runner").has_value());

    // The page comes: it shows in the place the member already stands in, which it does not leave.
    peer.Release("/lobby.htm");
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    EXPECT_TRUE(CaptionHolds("Lobby Page")) << Caption();
    EXPECT_EQ(PlaceOfRunner(), lobby);
    EXPECT_EQ(PageHistory(), std::vector<std::string>{lobby});
    EXPECT_EQ(scenario->MemberElement(0)->parent(), App().GetPlace()->list0());
}

TEST_F(ChromiumPageFrameTest, AnAddressThatCannotBeLoadedKeepsTheMemberAndSaysSoInTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    CScrollStatusBar* statusBar = scenario->Program().Program().ChatWindow().Window()->GetStatusBar();
    ASSERT_NE(statusBar, nullptr);

    Frame()->SetLocation(dead, 1);
    EXPECT_TRUE(scenario->Until([&] { return statusBar->paneText == "The page could not be loaded."; }))
        << statusBar->paneText;
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/chromium-page-frame-dead-address.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;
    EXPECT_EQ(PlaceOfRunner(), lobby);
    EXPECT_EQ(PageHistory(), (std::vector<std::string>{lobby}));
    EXPECT_EQ(scenario->Server().Model()->pageOf("Runner"), (std::pair<std::string, std::string>(lobby, "Lobby Page")));
    EXPECT_TRUE(CaptionHolds("Lobby Page")) << Caption();

    // The next address that loads is followed as ever.
    Frame()->SetLocation(typed, 1);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == typed; })) << PlaceOfRunner();
    EXPECT_TRUE(ServerHasPage(typed, "Typed Page"));
    EXPECT_EQ(PageHistory(), (std::vector<std::string>{lobby, typed}));
}

TEST_F(ChromiumPageFrameTest, APlaceLinkEntersItsPlaceEvenWhenThePlacesPageCannotBeLoaded)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    CScrollStatusBar* statusBar = scenario->Program().Program().ChatWindow().Window()->GetStatusBar();
    ASSERT_NE(statusBar, nullptr);

    ASSERT_NO_FATAL_FAILURE(ClickLink(ControlOf(Frame()->GetView()), 1, win::RGB(255, 0, 255)));
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == dead; })) << PlaceOfRunner();
    EXPECT_TRUE(scenario->Until([&] { return statusBar->paneText == "The page could not be loaded."; }))
        << statusBar->paneText;
    // Arrived, the caption names the place by its address, for want of a page title.
    EXPECT_TRUE(CaptionHolds(dead)) << Caption();
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/chromium-page-frame-dead-place.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;
    // The failed page is no page the member was on: nothing in the history, nothing at the server.
    EXPECT_EQ(PageHistory(), (std::vector<std::string>{lobby}));
    EXPECT_EQ(scenario->Server().Model()->pageOf("Runner"), (std::pair<std::string, std::string>(lobby, "Lobby Page")));
}

TEST_F(ChromiumPageFrameTest, TheDirectoryShowsInTheServiceFrameWhoseLinksMoveNobody)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    Command(kCmdDirectory);
    CBrowserWnd* frame = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        frame = dynamic_cast<CBrowserWnd*>(win::CWnd::FromHandlePermanent(win::FindWindow(nullptr, "Directory")));
        return frame != nullptr;
    })) << "no service frame was made";
    EXPECT_TRUE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(scenario->Until([&] { return Location(frame->view()) == directory; })) << Location(frame->view());

    // A link followed there becomes the last visited service page; the member stays.
    ASSERT_NO_FATAL_FAILURE(ClickLink(ControlOf(frame->view()), 0, win::RGB(0, 255, 0)));
    EXPECT_TRUE(scenario->Until([&] { return App().m_currentDirectoryPage == listing; }))
        << App().m_currentDirectoryPage;
    EXPECT_TRUE(scenario->Until([&] { return Location(frame->view()) == listing; })) << Location(frame->view());
    EXPECT_EQ(Caption(frame->m_hWnd), "Directory");
    EXPECT_EQ(PlaceOfRunner(), lobby);
    EXPECT_EQ(PageHistory(), std::vector<std::string>{lobby});

    // Closing hides it with the blank page loaded; the next Directory shows the listing again.
    frame->SendMessage(win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(scenario->Until([&] { return Location(frame->view()).find("blank.htm") != std::string::npos; }))
        << Location(frame->view());
    EXPECT_EQ(App().m_currentDirectoryPage, listing);
    Command(kCmdDirectory);
    EXPECT_TRUE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(scenario->Until([&] { return Location(frame->view()) == listing; })) << Location(frame->view());
    EXPECT_EQ(PlaceOfRunner(), lobby);
}

// The Directory window keeps a renderer only while it shows: closed, it takes its page's renderer
// along, and opened again it shows its page in a new one.
TEST_F(ChromiumPageFrameTest, TheDirectoryWindowClosedByTheMemberLeavesNoRendererBehind)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    const size_t pane = Renderers();
    EXPECT_EQ(pane, 1u) << "the place's page alone";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened first" : "opened again");
        ASSERT_NO_FATAL_FAILURE(PickMenuItem("&Directory..."));
        CBrowserWnd* frame = nullptr;
        ASSERT_TRUE(scenario->Until([&] {
            frame = dynamic_cast<CBrowserWnd*>(win::CWnd::FromHandlePermanent(win::FindWindow(nullptr, "Directory")));
            return frame && win::IsWindowVisible(frame->m_hWnd) && Location(frame->view()) == directory;
        })) << "the Directory did not show its page";
        EXPECT_TRUE(scenario->Until([&] { return Renderers() == pane + 1; })) << Renderers() << " renderers";

        ASSERT_NO_FATAL_FAILURE(ClickCloseBox(frame->m_hWnd));
        EXPECT_TRUE(scenario->Until([&] { return !win::IsWindowVisible(frame->m_hWnd); }));
        EXPECT_TRUE(scenario->Until([&] { return Renderers() == pane; })) << Renderers() << " renderers";
        EXPECT_EQ(PlaceOfRunner(), lobby);
    }
}

// The server's directory page (sign-on value 1002) names a local file: the Directory opens on
// nothing, the address refused (and traced without its text), and the file never shows there.
TEST_F(ChromiumPageFrameTest, TheDirectoryShowsNoLocalFileTheServerNames)
{
    const win::test::TempFolder outside{"chromium-page-frame-secret"};
    std::ofstream(outside.path() + "/secret.htm") << "<title>Secret</title>the member's secret";
    directory = "file://" + outside.path() + "/secret.htm";
    std::vector<std::string> traces;
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    traces.clear();
    Command(kCmdDirectory);
    CBrowserWnd* frame = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        frame = dynamic_cast<CBrowserWnd*>(win::CWnd::FromHandlePermanent(win::FindWindow(nullptr, "Directory")));
        return frame != nullptr;
    })) << "no service frame was made";
    const std::string refused =
        "Address refused: scheme \"file\", host \"\", " + std::to_string(directory.size()) + " bytes";
    EXPECT_NE(std::find(traces.begin(), traces.end(), refused), traces.end());
    win::trace::ResetToEnvironment();
    // A page the member opens there comes next: the file, had it been asked for, came before it.
    frame->view()->Navigate(listing, 1, 0);
    EXPECT_TRUE(scenario->Until([&] { return Location(frame->view()) == listing; })) << Location(frame->view());
    for (const std::string& page : frame->view()->GetHistory())
        EXPECT_EQ(page.find("secret"), std::string::npos) << page;
}

TEST_F(ChromiumPageFrameTest, AStageMemberWithTheBackgroundSwitchOnSetsTheStagePageAndStays)
{
    ASSERT_NO_FATAL_FAILURE(Start(zxserver::AuditoriumRows{2, 8, "Row"},
                                  [](zxserver::PlaceModel& model) { model.setMemberType("Runner", 0x112); }));
    EXPECT_TRUE(ServerHasPage(lobby, "Lobby Page"));
    Command(kCmdSlideShow);
    ASSERT_NE(App().GetSettings().stageBackground, 0);
    CPlace* place = App().GetPlace();
    ASSERT_NE(place, nullptr);
    Frame()->SetLocation(typed, 1);
    EXPECT_TRUE(scenario->Until([&] {
        auto value = scenario->Server().Model()->attributeOf(lobby, place->list0()->id(), kLocatorAttribute);
        return value && value->text == typed;
    }));
    EXPECT_TRUE(CaptionHolds("Typed Page")) << Caption();
    EXPECT_EQ(PlaceOfRunner(), lobby);
}

} // namespace
} // namespace chromiumpageframe
