// A framework game in the running program, headless, against the test server with its game
// service: the echo game, registered in the run home, opened at a table through the Game List and
// Game Details dialogs; a member program in game mode joins at seat 2 and plays the leader
// exchange byte for byte; the service keeps the table's record; leaving ends the game. The
// table's board stands in the place's page frame while the game's page is selected.

#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameHost.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/wire/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/games/framework/echo/EchoBoard.h"
#include "tests/games/framework/echo/EchoGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace gamesrun {
namespace {

using namespace firstscreen;

std::string Word(uint32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

// An echo game message as its controls write it.
std::string EchoMessage(uint32_t type, const std::string& payload = {})
{
    return Word(echogame::kGameId) + Word(type) + payload;
}

class GamesEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        win::trace::SetCallback([this](std::string_view line) {
            if (line.rfind(echogame::kTracePrefix, 0) == 0) {
                const std::lock_guard lock(m_mutex);
                m_echo.emplace_back(line);
            }
        });
    }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        gamer.Stop();
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        win::trace::SetNone();
    }

    // The program signed on with the game service, the echo game registered in its home, and a
    // table of three opened through the Game List and Game Details dialogs, whose captions are
    // kept in dialogs.
    void OpenEchoTable()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithGame(options, folder.path(), echogame::kModuleName, scenario));
        ASSERT_NO_FATAL_FAILURE(OpenTable(*scenario, 3, &dialogs));
    }

    bool EchoSaid(const std::string& line)
    {
        return scenario->Until([&] {
            const std::lock_guard lock(m_mutex);
            return std::find(m_echo.begin(), m_echo.end(), line) != m_echo.end();
        });
    }
    bool GamerSaid(const std::string& text)
    {
        return scenario->Until([&] { return gamer.Output().find(text) != std::string::npos; });
    }
    std::vector<uint16_t> ServiceKinds()
    {
        std::vector<uint16_t> kinds;
        for (const zxserver::GameServiceRequest& r : scenario->Server().Model()->gameServiceRequests())
            kinds.push_back(r.kind);
        return kinds;
    }
    std::string Echoed() const
    {
        std::string all;
        for (const std::string& line : m_echo)
            all += line + "\n";
        return all;
    }

    win::test::TempFolder folder{"zxgamesrun"};
    FirstScreenOptions options;
    std::vector<std::string> dialogs;
    std::unique_ptr<FirstScreenScenario> scenario;
    MemberProcess gamer;
    std::mutex m_mutex;
    std::vector<std::string> m_echo;
};

TEST_F(GamesEndToEndTest, AMemberProgramPlaysTheEchoGameWithTheLeader)
{
    ASSERT_NO_FATAL_FAILURE(OpenEchoTable());
    CRarozedApp& app = scenario->Program().App();
    ZxMember* me = app.GetMyself();
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    const uint32_t table = me->parent()->id();
    const uint32_t leader = me->id();
    const std::string L = std::to_string(leader);
    ASSERT_TRUE(EchoSaid("echo " + L + ": StartGame leader=1 seat=1")) << Echoed();

    ASSERT_TRUE(gamer.Start(scenario->GameMemberSettings("Gamer"), folder.path() + "/gamer.out"));
    ASSERT_TRUE(GamerSaid("entered ")) << gamer.Output();
    const uint32_t gamerId = scenario->Server().Model()->memberId("Gamer");
    const std::string G = std::to_string(gamerId);

    ASSERT_TRUE(gamer.Step("join " + std::to_string(table) + " 2"));
    ASSERT_TRUE(EchoSaid("echo " + L + ": MemberJoined " + G + " 2")) << Echoed() << gamer.Output();

    // The member asks the leader for the state; the leader's answer reaches it byte for byte.
    ASSERT_TRUE(gamer.Step("send " + L + " 0 " + zxserver::hexText(EchoMessage(1009))));
    ASSERT_TRUE(EchoSaid("echo " + L + ": StateRequest " + G)) << Echoed();
    ASSERT_TRUE(GamerSaid("game line from " + L + " kind 0 to " + G + " " +
                          zxserver::hexText(EchoMessage(1010, echogame::kState))))
        << gamer.Output();

    // A table message: the leader echoes it to the table, and it comes back to the leader too.
    ASSERT_TRUE(gamer.Step("send " + std::to_string(table) + " 0 " +
                           zxserver::hexText(EchoMessage(echogame::kEchoRequest, "hi"))));
    ASSERT_TRUE(EchoSaid("echo " + L + ": OnGameMessage 2001 from " + L + " 6869")) << Echoed();
    ASSERT_TRUE(GamerSaid("game line from " + L + " kind 0 to " + std::to_string(table) + " " +
                          zxserver::hexText(EchoMessage(echogame::kEchoDispatch, "hi"))))
        << gamer.Output();

    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(EchoSaid("echo " + L + ": MemberLeft " + L + " " + G)) << Echoed();

    // The local user leaves the table: the game ends and the control goes.
    ASSERT_NO_FATAL_FAILURE(LeaveTable(*scenario));
    ASSERT_TRUE(EchoSaid("echo " + L + ": EndGame")) << Echoed();
    CGameHost* host = app.Neighbours().automation->GetGameHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(scenario->Until([&] { return !host->HasControl(); }));

    ASSERT_TRUE(scenario->Until([&] { return ServiceKinds().size() >= 4; }));
    const std::vector<uint16_t> kinds = ServiceKinds();
    EXPECT_EQ(kinds.front(), zxserver::GameService::kOpen);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), zxserver::GameService::kMemberJoined), kinds.end());
    EXPECT_EQ(kinds.back(), zxserver::GameService::kSessionEnd);
}

// The table's board in the program: the page frame adopts it at its client area's origin; it
// stands there while the game's tab page is selected and hides when another page is; a click on
// its button reaches the game; leaving the table takes it out of the frame and the application's
// list, and it goes.
TEST_F(GamesEndToEndTest, TheTablesBoardStandsInThePageFrameWhileTheGamesPageIsSelected)
{
    ASSERT_NO_FATAL_FAILURE(OpenEchoTable());
    CRarozedApp& app = scenario->Program().App();
    ZxMember* me = app.GetMyself();
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    const std::string L = std::to_string(me->id());
    const win::HWND board = app.GameWindows().front();
    EXPECT_EQ(CheckBoardInPageFrame(*scenario), "");

    // A click on the board's Echo button (194, 260 to 266, 284 on the board, which its window
    // centres).
    const win::POINT boardCorner = BoardCorner(board, 460, echogame::kBoardHeight);
    const win::POINT button{230 + boardCorner.x, 272 + boardCorner.y};
    const win::LPARAM at = win::MAKELPARAM(button.x, button.y);
    win::SendMessage(board, win::WM_MOUSEMOVE, 0, at);
    win::SendMessage(board, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    win::SendMessage(board, win::WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(EchoSaid("echo " + L + ": OnBoardCommand " + std::to_string(echogame::kEchoCommand)))
        << Echoed();

    // Leaving the table: the board leaves the frame and the list, and goes with the control.
    ASSERT_NO_FATAL_FAILURE(LeaveTable(*scenario));
    ASSERT_TRUE(EchoSaid("echo " + L + ": EndGame")) << Echoed();
    EXPECT_TRUE(scenario->Until([&] { return !win::IsWindow(board); }));
    EXPECT_TRUE(app.GameWindows().empty());
}

} // namespace
} // namespace gamesrun
