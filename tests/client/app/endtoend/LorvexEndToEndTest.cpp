// The backgammon variant's plug-in in the running program, headless, against the test server:
// Lorvex.so registered in the run home, offered by the Game List, its details shown, and a table
// opened with it; the board of seat 1 then stands in the place's page frame in the start position.

#include "client/app/KivroomsProgram.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameHost.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "games/backgammon/plugin/LorvexIds.h"
#include "games/framework/CBoardWnd.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/Png.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvexrun {
namespace {

using namespace firstscreen;
using namespace win;

class LorvexEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetDialogScript(nullptr);
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    test::TempFolder folder{"zxlorvexrun"};
    std::unique_ptr<FirstScreenScenario> scenario;
};

TEST_F(LorvexEndToEndTest, StartGameOpensALorvexTableWithItsBoard)
{
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    options.gameService = true;
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(com::RegisterServerModule(lorvex::kModuleName, false), S_OK);

    std::vector<std::string> dialogs;
    bool listed = false;
    std::string name, range;
    bool infoShown = true;
    SetDialogScript([&](const DialogShown& shown) {
        dialogs.push_back(shown.caption);
        if (shown.caption == "Game List") {
            const HWND list = GetDlgItem(shown.dialog, 778);
            const LRESULT at = SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(lorvex::kGameName));
            listed = at != LB_ERR;
            SendMessage(list, LB_SETCURSEL, WPARAM(at), 0);
        }
        if (shown.caption == "Game Details") {
            name = shown.find(763)->text;
            range = shown.find(789)->text;
            infoShown = shown.find(793)->visible;
        }
        shown.click(IDOK);
    });
    CRarozedApp& app = scenario->Program().App();
    app.StartGame();
    ZxMember* me = app.GetMyself();
    ASSERT_TRUE(scenario->Until([&] { return me->parentIsGroup(); }));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    EXPECT_TRUE(listed);

    // The details the control gave: strings 101 to 108 of its module.
    CGameHost* host = app.Neighbours().automation->GetGameHost();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->HasControl());
    const CGameDetails& details = host->Details();
    EXPECT_EQ(name, "Runner's Lorvex Group") << "the group name, string 102, after the owner's";
    EXPECT_EQ(details.SeatList, "7,53,24,32,Leader;41,53,24,32,Opponent;5,3,18,24,Viewer1;28,3,18,24,Viewer2;61,3,18,"
                                "24,Viewer3;84,3,18,24,Viewer4;");
    EXPECT_EQ(details.Info, "");
    EXPECT_FALSE(infoShown) << "no information page";
    EXPECT_EQ(details.CanChangeSeat, "N");
    EXPECT_EQ(details.CanSelectSeat, "N");
    EXPECT_EQ(range, "[ 2 - 6 ]");

    // The table the server keeps names the control's class.
    const ZxAttribute* game = me->parent()->info()->findAttribute(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->text, "{0490964F-9D46-4694-9818-88F756F01360}");
    EXPECT_EQ(game->text, GuidToString(lorvex::CLSID_LorvexCtrl));

    // The leader's board in the place's page frame, the game's page selected: seat 1's view, the
    // start position, seat 1's turn light on and the roll button ready, as the table opens.
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    const HWND board = app.GameWindows().front();
    CSpyWnd* frame = scenario->Program().Program().ChatWindow().Spy();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetParent(board), frame->m_hWnd);
    ASSERT_TRUE(scenario->Until([&] { return IsWindowVisible(board) != FALSE; }));
    const std::string shot = testing::TempDir() + "lorvex_table_board.png";
    const auto expected = gdi::LoadPng(ZX_LORVEX_REFERENCE "/lorvex_table_start_seat1.png");
    ASSERT_TRUE(expected);
    // The board's window centres the board in a larger area and scrolls it in a smaller one.
    auto* boardWnd = static_cast<CBoardWnd*>(CWnd::FromHandlePermanent(board));
    ASSERT_NE(boardWnd, nullptr);
    const POINT origin{boardWnd->GetOrigin().x + boardWnd->GetViewRect().left,
                       boardWnd->GetOrigin().y + boardWnd->GetViewRect().top};
    // Only the own avatar, which the host puts at (5, 168) on the board, covers the picture.
    int compared = 0, differing = 0, underAvatar = 0;
    const auto compare = [&] {
        compared = differing = underAvatar = 0;
        if (!present::HeadlessPresenter::SaveWindowPng(board, shot))
            return false;
        const auto taken = gdi::LoadPng(shot);
        if (!taken)
            return false;
        for (int y = 0; y < expected->height(); ++y)
            for (int x = 0; x < expected->width(); ++x) {
                const int wx = x + origin.x, wy = y + origin.y;
                if (wx < 0 || wy < 0 || wx >= taken->width() || wy >= taken->height())
                    continue;
                const bool same = (taken->pixel(wx, wy) & 0xFFFFFF) == (expected->pixel(x, y) & 0xFFFFFF);
                const bool avatar = x >= 5 && x < 5 + 24 && y >= 168 && y < 168 + 32;
                ++compared;
                differing += !same && !avatar;
                underAvatar += !same && avatar;
            }
        return differing == 0;
    };
    // The page frame's other children go away while the board comes: it repaints what they
    // covered on a later round, how much later depends on the machine.
    scenario->Until(compare);
    EXPECT_GT(compared, 300 * 200);
    EXPECT_EQ(differing, 0) << "the board taken is " << shot;
    EXPECT_GT(underAvatar, 24 * 32 / 2) << "the avatar stands at its place";
    EXPECT_TRUE(present::HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) + "/lorvex-table.png"));
}

} // namespace
} // namespace lorvexrun
