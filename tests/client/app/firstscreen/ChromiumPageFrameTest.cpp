// The place's page frame with the real Chromium, headless, the program in the test's process
// signed on to the test server and its pages served by a small HTTP peer: the start page shows
// with its title in the caption and at the server; a click on a link in the page moves the member
// to that page's place; Back returns to the first place, and a typed address opens and moves.
// Without Chromium the test is skipped.

#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "testing/server/place/PlaceModel.h"
#include "testing/support/ChromiumPresent.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/firstscreen/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chromiumpageframe {
namespace {

using namespace firstscreen;

// Links are coloured blocks at the page's top left, so a click finds them by their pixels.
std::string Page(const std::string& title, const std::string& href, const char* colour)
{
    return "<html><head><title>" + title + "</title></head><body style=\"margin:0\"><a href=\"" + href +
           "\" style=\"display:block;width:160px;height:80px;background:" + colour + "\"></a></body></html>";
}

class ChromiumPageFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!win::test::ChromiumPresent())
            GTEST_SKIP() << "the program shows its pages in Chromium, which is not installed";
        ASSERT_NE(peer.Port(), 0);
        lobby = peer.Url("/lobby.htm");
        second = peer.Url("/second.htm");
        third = peer.Url("/third.htm");
        peer.Set("/lobby.htm", {200, Page("Lobby Page", "/second.htm", "#0000ff"), true, false, "text/html"});
        peer.Set("/second.htm", {200, Page("Second Page", "/third.htm", "#ff0000"), true, false, "text/html"});
        peer.Set("/third.htm", {200, Page("Third Page", "/lobby.htm", "#00ff00"), true, false, "text/html"});

        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 0;
        options.realBrowser = true;
        options.pageHost = "127.0.0.2:" + std::to_string(peer.Port());
        options.prepareModel = [this](zxtest::PlaceModel& model) {
            model.definePlace(second, 30);
            model.definePlace(third, 30);
        };
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "");
    }
    void TearDown() override
    {
        if (scenario)
            EXPECT_EQ(scenario->Stop(), "");
    }

    CSpyWnd* Frame() { return scenario->Program().Program().ChatWindow().Spy(); }
    std::string PlaceOfRunner() { return scenario->Server().Model()->placeOf("Runner"); }
    std::string Caption()
    {
        char text[512] = {};
        win::GetWindowText(scenario->Program().Program().ChatWindow().Window()->m_hWnd, text, sizeof text);
        return text;
    }
    // Clicks the page's link block once the page shows it.
    void ClickLink(win::COLORREF colour)
    {
        auto* view = dynamic_cast<CIEBrowser*>(Frame()->GetView());
        ASSERT_NE(view, nullptr);
        const win::HWND control = view->control().GetControlWindow();
        ASSERT_TRUE(scenario->Until([&] {
            win::HDC dc = win::GetDC(control);
            const win::COLORREF c = win::GetPixel(dc, 40, 20);
            win::ReleaseDC(control, dc);
            return c == colour;
        })) << "the link block never showed";
        win::POINT at{40, 20};
        win::ClientToScreen(control, &at);
        const win::HWND under = win::WindowFromPoint(at);
        char name[64] = {};
        win::GetClassName(under, name, sizeof name);
        ASSERT_EQ(under, control) << "a " << name << " window stands over the link";
        win::present::HeadlessPresenter::Click(at);
    }

    // On the test server's loopback address: the client takes 127.0.0.1 for its default server.
    win::test::LocalHttpPeer peer{"127.0.0.2"};
    win::test::TempFolder folder{"chromium-page-frame"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::string lobby, second, third;
};

TEST_F(ChromiumPageFrameTest, PagesShowInThePageFrameAndFollowedLinksMoveTheMember)
{
    // The start page: its title in the caption, and the server learns address and title.
    EXPECT_TRUE(scenario->Until([&] {
        return scenario->Server().Model()->pageOf("Runner") == std::pair<std::string, std::string>(lobby, "Lobby Page");
    }));
    EXPECT_NE(Caption().find("Lobby Page"), std::string::npos) << Caption();
    EXPECT_EQ(PlaceOfRunner(), lobby);

    // A click on the link in the page moves the member to the second page's place.
    ASSERT_NO_FATAL_FAILURE(ClickLink(win::RGB(0, 0, 255)));
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == second; })) << PlaceOfRunner();
    EXPECT_EQ(Frame()->GetView()->GetHistory(), (std::vector<std::string>{lobby, second}));
    EXPECT_EQ(Frame()->GetLocationBar()->location(), second);
    EXPECT_TRUE(scenario->Until([&] { return Caption().find("Second Page") != std::string::npos; })) << Caption();
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/chromium-page-frame.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;

    // Back returns to the first page and its place; a typed address opens and moves.
    scenario->Program().Program().ChatWindow().Window()->SendMessage(win::WM_COMMAND, kCmdBack, 0);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == lobby; })) << PlaceOfRunner();
    Frame()->SetLocation(third, 1);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == third; })) << PlaceOfRunner();
    EXPECT_TRUE(scenario->Until([&] { return Caption().find("Third Page") != std::string::npos; })) << Caption();
}

} // namespace
} // namespace chromiumpageframe
