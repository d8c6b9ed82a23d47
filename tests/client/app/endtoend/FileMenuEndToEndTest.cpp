// The File menu of the running program, headless, driven from the keyboard as a member does:
// F10, then the menu's and the item's letters.

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/commands/CommandIds.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"

#include <gtest/gtest.h>

#include <string>

namespace filemenu {
namespace {

using namespace firstscreen;
using win::present::HeadlessPresenter;

class FileMenuEndToEndTest : public testing::Test
{
protected:
    void Start()
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 0;
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "");
        // The chat window has the keyboard, as after a click into its chat input.
        HeadlessPresenter::Click(scenario->Rects().chatInput);
        scenario->Program().PumpFor(50);
    }
    void MenuKeys(int menu, int item)
    {
        HeadlessPresenter::KeyPress(win::VK_F10);
        HeadlessPresenter::KeyPress(menu);
        HeadlessPresenter::KeyPress(item);
        // A greyed item leaves the menu open: these close it then.
        HeadlessPresenter::KeyPress(win::VK_ESCAPE);
        HeadlessPresenter::KeyPress(win::VK_ESCAPE);
    }

    win::test::TempFolder folder{"filemenu"};
    std::unique_ptr<FirstScreenScenario> scenario;
};

TEST_F(FileMenuEndToEndTest, ExitEndsTheProgramAsTheCloseBoxDoes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    MenuKeys('F', 'X');
    EXPECT_FALSE(scenario->Program().PumpUntil([] { return false; }, 30000));
    EXPECT_FALSE(scenario->Program().Running()) << "File > Exit left the program running";
    EXPECT_EQ(scenario->Stop(), "");
}

// The server drops the connection; File > Reconnect To Server signs on again, and the place's page
// and title come back with the room, not the local page the connecting showed.
TEST_F(FileMenuEndToEndTest, ReconnectAfterADropBringsBackThePlacesPageAndTitle)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CRarozedApp& app = scenario->Program().App();
    CPlace& place = *app.GetPlace();
    const win::HWND window = app.m_pMainWnd->m_hWnd;
    auto title = [&] {
        char text[256] = {};
        win::GetWindowText(window, text, int(sizeof text));
        return std::string(text);
    };
    const std::string page = scenario->Options().StartPlace();
    ASSERT_TRUE(scenario->Until([&] { return app.Browser().GetCurrentUrl() == page; }))
        << app.Browser().GetCurrentUrl();
    const std::string entered = title();
    ASSERT_NE(entered.find(place.name()), std::string::npos) << entered;

    MenuKeys('F', 'R');
    EXPECT_TRUE(scenario->Until([&] { return !place.signedOn(); }));
    EXPECT_TRUE(scenario->Until([&] { return place.signedOn() && place.entered(); }));
    EXPECT_TRUE(scenario->Until([&] { return app.Browser().GetCurrentUrl() == page && title() == entered; }))
        << "the page: " << app.Browser().GetCurrentUrl() << "\nthe title: " << title();
    EXPECT_EQ(scenario->Stop(), "");
}

} // namespace
} // namespace filemenu
