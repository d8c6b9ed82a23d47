// The chess plug-in in the running program, headless, against the test server: VESK, registered in
// the run home as the registration tool does it, is offered by the Game List, described by the Game
// Details dialog, and opens a table that the server keeps with the game's class, seat list and
// table picture, that the room shows with its six seats, and whose board stands in the place's
// page frame.

#include "client/app/KivroomsProgram.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/room/groups/CGameTableGroup.h"
#include "games/chess/plugin/VeskIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/Com.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace chessrun {
namespace {

using namespace firstscreen;

constexpr char kSeatList[] = "7,53,24,32,White;41,53,24,32,Black;5,3,18,24,Viewer1;28,3,18,24,Viewer2;61,3,"
                             "18,24,Viewer3;84,3,18,24,Viewer4;";

std::vector<std::string> ListBoxItems(win::HWND list)
{
    std::vector<std::string> items;
    const int count = int(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(size_t(win::SendMessage(list, win::LB_GETTEXTLEN, i, 0)), '\0');
        win::SendMessage(list, win::LB_GETTEXT, i, reinterpret_cast<win::LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

// The table picture the plug-in's resources hold.
std::string TablePicture()
{
    std::ifstream file(ZX_CHESS_TABLE_PICTURE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class ChessEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    win::test::TempFolder folder{"zxchessrun"};
    std::unique_ptr<FirstScreenScenario> scenario;
};

TEST_F(ChessEndToEndTest, StartGameOpensAChessTableWithItsDetailsSeatsAndPicture)
{
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    options.gameService = true;
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(win::com::RegisterServerModule(vesk::kModuleName, false), win::S_OK);

    std::vector<std::string> games;
    std::string name, players, range;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        if (shown.caption == "Game List") {
            games = ListBoxItems(shown.find(778)->hwnd);
        } else if (shown.caption == "Game Details") {
            name = shown.find(763)->text;
            players = shown.find(764)->text;
            range = shown.find(789)->text;
        }
        shown.click(win::IDOK);
    });
    CRarozedApp& app = scenario->Program().App();
    app.StartGame();
    ZxMember* me = app.GetMyself();
    ASSERT_TRUE(scenario->Until([&] { return me->parentIsGroup(); }));
    EXPECT_EQ(games, std::vector<std::string>{vesk::kGameName});
    // The owner's name before the game's table name (string 102).
    EXPECT_EQ(name, scenario->Options().nickname + "'s Chess Group");
    EXPECT_EQ(players, "6");
    EXPECT_EQ(range, "[ 2 - 6 ]");

    // The server keeps the table with the game's class, its seat list and its picture.
    const uint32_t table = me->parent()->id();
    const std::string place = options.StartPlace();
    auto attribute = [&](uint16_t key) {
        const std::optional<zxserver::NamedValue> value =
            scenario->Server().Model()->attributeOf(place, table, key);
        return value ? value->text : std::string("(none)");
    };
    EXPECT_EQ(attribute(1), win::GuidToString(vesk::CLSID_VeskCtrl));
    EXPECT_EQ(attribute(3), kSeatList);
    const std::optional<zxserver::ModelPicture> picture = scenario->Server().Model()->pictureOf(place, table);
    ASSERT_TRUE(picture && picture->present);
    EXPECT_EQ(picture->data, TablePicture());

    // The room's table has the six seats of the list (at their places scaled with the room).
    auto* group = dynamic_cast<CGameTableGroup*>(me->parent());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(scenario->Until([&] { return group->HasSeatSlots(); }));
    EXPECT_EQ(group->SeatSlotCount(), 6);
    EXPECT_EQ(group->GetSeatName(1), "White");
    EXPECT_EQ(group->GetSeatName(2), "Black");
    EXPECT_EQ(group->GetSeatName(6), "Viewer4");
    EXPECT_LT(group->GetSeatPosition(1).x, group->GetSeatPosition(2).x);
    EXPECT_LT(group->GetSeatPosition(6).y, group->GetSeatPosition(1).y);

    // The board stands in the place's page frame while the game's page is selected, in white's
    // view with the start position, the local member's avatar copy at white's near place.
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    const win::HWND board = app.GameWindows().front();
    ProgramChatWindow& chatWindow = scenario->Program().Program().ChatWindow();
    ASSERT_NE(chatWindow.Spy(), nullptr);
    EXPECT_EQ(win::GetParent(board), chatWindow.Spy()->m_hWnd);
    ASSERT_TRUE(scenario->Until([&] { return win::IsWindowVisible(board) != FALSE; }));
    // The board centres itself in a wider pane and starts unscrolled in a lower one.
    win::RECT pane{};
    win::GetClientRect(board, &pane);
    const win::POINT shift{std::max(0, int(pane.right - 460) / 2), std::max(0, int(pane.bottom - 320) / 2)};
    win::UpdateWindow(board);
    auto pixel = [&](int x, int y) {
        win::HDC dc = win::GetDC(board);
        const win::COLORREF c = win::GetPixel(dc, x + shift.x, y + shift.y);
        win::ReleaseDC(board, dc);
        return c;
    };
    // The kings (e1 near, its stem above the pane's lower edge; e8 far, its base) in their
    // pieces' fills, an empty middle square.
    EXPECT_EQ(pixel(232, 285), win::RGB(255, 255, 255));
    EXPECT_EQ(pixel(226, 48), win::RGB(72, 72, 85));
    EXPECT_EQ(pixel(230, 170), win::RGB(218, 182, 85));
    const win::HWND avatar = win::GetWindow(board, win::GW_CHILD);
    ASSERT_NE(avatar, nullptr);
    win::RECT copy{};
    win::GetWindowRect(avatar, &copy);
    win::MapWindowPoints(nullptr, board, reinterpret_cast<win::POINT*>(&copy), 2);
    EXPECT_EQ(copy.left, 419 + shift.x);
    EXPECT_EQ(copy.top, 226 + shift.y);
    EXPECT_EQ(copy.right - copy.left, 24);
    EXPECT_EQ(copy.bottom - copy.top, 32);

    const std::string png = std::string(ZX_TEST_OUTPUT) + "/chess_table_chat_window.png";
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(app.ChatView().GetChatWindow(), png)) << png;
}

} // namespace
} // namespace chessrun
