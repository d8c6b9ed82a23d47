// The place's page frame and the service frame on a machine without Chromium, the program in the
// test's process with the platform's own web-browser control, signed on to the test server: the
// page frame shows a plain local page saying that web pages need Chromium, and the member still
// enters the start place, follows a place link, a typed address and Back, and opens the Directory
// without moving.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/embedded/CLocalPageBrowser.h"
#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "platform/browser/Browser.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "server/place/PlaceModel.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nochromiumpageframe {
namespace {

using namespace firstscreen;

class NoChromiumPageFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        win::browser::SetChromiumProgram(folder.path("no-chromium-here"));
        ASSERT_FALSE(win::browser::ChromiumAvailable());
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 0;
        options.realBrowser = true;
        second = "http://" + options.address + "/second.htm";
        typed = "http://" + options.address + "/typed.htm";
        options.directoryPage = "http://" + options.address + "/directory.htm";
        options.prepareModel = [this](zxserver::PlaceModel& model) {
            for (const std::string* place : {&second, &typed})
                model.definePlace(*place, 30);
        };
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "");
        lobby = scenario->Options().StartPlace();
    }
    void TearDown() override
    {
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        win::browser::SetChromiumProgram("");
    }

    CSpyWnd* Frame() { return scenario->Program().Program().ChatWindow().Spy(); }
    CRarozedApp& App() { return scenario->Program().App(); }
    std::string PlaceOfRunner() { return scenario->Server().Model()->placeOf("Runner"); }
    std::string Location(CBrowser* view)
    {
        std::string location;
        view->GetLocation(location);
        return location;
    }
    void Command(win::UINT id)
    {
        scenario->Program().Program().ChatWindow().Window()->SendMessage(win::WM_COMMAND, id, 0);
    }
    // Dark (text) pixels on the view's white page.
    int TextPixels(CBrowser* view)
    {
        win::RECT client;
        win::GetClientRect(view->m_hWnd, &client);
        win::HDC dc = win::GetDC(view->m_hWnd);
        int white = 0, dark = 0;
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2) {
                const win::COLORREF c = win::GetPixel(dc, x, y);
                if (c == win::RGB(255, 255, 255))
                    ++white;
                else if (win::GetRValue(c) < 96 && win::GetGValue(c) < 96 && win::GetBValue(c) < 96)
                    ++dark;
            }
        win::ReleaseDC(view->m_hWnd, dc);
        return white > dark * 4 ? dark : 0;
    }

    win::test::TempFolder folder{"no-chromium-page-frame"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::string lobby, second, typed;
};

TEST_F(NoChromiumPageFrameTest, TheLocalPageShowsAndPlacesAreEnteredAndFollowed)
{
    CBrowser* view = Frame()->GetView();
    ASSERT_NE(dynamic_cast<CLocalPageBrowser*>(view), nullptr);
    EXPECT_EQ(PlaceOfRunner(), lobby);
    // The page without a title: its address stands for the title at the server.
    EXPECT_TRUE(scenario->Until([&] {
        return scenario->Server().Model()->pageOf("Runner") == std::pair<std::string, std::string>(lobby, lobby);
    }));
    EXPECT_TRUE(scenario->Until([&] { return TextPixels(view) > 100; })) << "the page pane shows no text";
    const std::string shot = std::string(ZX_TEST_OUTPUT) + "/no-chromium-page-frame.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot)) << shot;
    EXPECT_TRUE(scenario->Program().Boxes().empty()) << scenario->Program().Boxes().front();

    // A place link moves the member; a typed address opens and moves; Back returns.
    view->Navigate("zx:///?place=" + second, 1, 0);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == second; })) << PlaceOfRunner();
    Frame()->SetLocation(typed, 1);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == typed; })) << PlaceOfRunner();
    EXPECT_TRUE(scenario->Until([&] { return Location(view) == typed; })) << Location(view);
    Command(kCmdBack);
    EXPECT_TRUE(scenario->Until([&] { return PlaceOfRunner() == second; })) << PlaceOfRunner();

    // The Directory opens in the service frame, on the local page too, and moves nobody.
    Command(kCmdDirectory);
    CBrowserWnd* directory = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        directory =
            dynamic_cast<CBrowserWnd*>(win::CWnd::FromHandlePermanent(win::FindWindow(nullptr, "Directory")));
        return directory != nullptr;
    })) << "no service frame was made";
    EXPECT_NE(dynamic_cast<CLocalPageBrowser*>(directory->view()), nullptr);
    EXPECT_TRUE(win::IsWindowVisible(directory->m_hWnd));
    EXPECT_TRUE(scenario->Until([&] { return !Location(directory->view()).empty(); }));
    EXPECT_EQ(PlaceOfRunner(), second);
}

} // namespace
} // namespace nochromiumpageframe
