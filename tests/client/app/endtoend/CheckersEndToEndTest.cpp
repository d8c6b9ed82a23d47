// The checkers plug-in in the running program, headless, against the test server with its game
// service: registered in the run home, listed by Start Game's Game List and opened at a table
// through Game Details; the leader confirms the rules with flying kings; a member program in game
// mode joins as White and takes the state from the leader byte for byte (written here from the
// message tables). The test plays a whole game: Black by clicks on the board, White through the
// member program, both at random among the legal actions, and every action of White comes back
// relayed. The game ends by the twelfth capture or a blocked player, or White offers a draw at
// the ply cap and the leader accepts it. The service keeps the table's record with the result, and
// the session ends with reason 2 when White leaves and 1 when the table closes.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/GameTable.h"
#include "tests/games/checkers/model/CheckersRandomGame.h"
#include "tests/games/checkers/model/CheckersSquarePoints.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace checkersrun {
namespace {

using namespace firstscreen;

constexpr uint32_t kGameId = 33004;
// Plies before White offers a draw, the two opening ones included.
constexpr int kPlyCap = 300;

std::string Word(uint32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

// A game message of the given words.
std::string Message(uint32_t type, const std::vector<int32_t>& words)
{
    std::string bytes = Word(kGameId) + Word(type);
    for (int32_t w : words)
        bytes += Word(uint32_t(w));
    return bytes;
}

std::string BigEndian(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The state dispatch (1010) of a new game: the seat to move, the 64 cells row by row (Black's men
// 2 on the dark squares of rows 0-2, White's men 1 on rows 5-7), the three options and three
// bytes of nothing.
std::string InitialState(uint32_t stepBack, uint32_t captureBack, uint32_t flying)
{
    std::string bytes = Word(kGameId) + Word(1010) + Word(0);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const bool dark = (row + column) % 2 == 1;
            bytes += Word(!dark ? 0 : row <= 2 ? 2 : row >= 5 ? 1 : 0);
        }
    return bytes + Word(stepBack) + Word(captureBack) + Word(flying) + std::string(3, '\0');
}

class CheckersEndToEndTest : public GameTableTest
{
protected:
    std::vector<zxserver::GameServiceRequest> Requests()
    {
        return scenario->Server().Model()->gameServiceRequests();
    }
    // The requests of one kind as text, then the data in hex.
    std::vector<std::string> RequestsOf(uint16_t kind)
    {
        std::vector<std::string> out;
        for (const zxserver::GameServiceRequest& r : Requests())
            if (r.kind == kind)
                out.push_back(r.text + " " + zxserver::hexText(r.data));
        return out;
    }

    win::test::TempFolder folder{"zxcheckersrun"};
};

TEST_F(CheckersEndToEndTest, AWholeGameWithWhiteAtTheMemberProgram)
{
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    options.gameService = true;
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(win::com::RegisterServerModule("DOLK.so", false), win::S_OK);

    std::vector<std::string> dialogs;
    std::vector<std::string> listed;
    bool informationShown = true;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        dialogs.push_back(shown.caption);
        if (const win::DialogItemShown* list = shown.caption == "Game List" ? shown.find(778) : nullptr) {
            const int count = int(win::SendMessage(list->hwnd, win::LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[64] = {};
                win::SendMessage(list->hwnd, win::LB_GETTEXT, win::WPARAM(i), win::LPARAM(text));
                listed.push_back(text);
            }
        }
        if (shown.caption == "Game Details") {
            EXPECT_EQ(shown.find(763) ? shown.find(763)->text : "", "Runner's Checkers Group");
            informationShown = shown.find(795) && shown.find(795)->visible;
            shown.setText(764, "2");
        }
        shown.click(win::IDOK);
    });
    CRarozedApp& app = scenario->Program().App();
    app.StartGame();
    ZxMember* me = app.GetMyself();
    ASSERT_TRUE(scenario->Until([&] { return me->parentIsGroup(); }));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    EXPECT_EQ(listed, std::vector<std::string>{"Checkers"});
    EXPECT_FALSE(informationShown) << "no information page: its row is hidden";
    const uint32_t table = me->parent()->id();
    const std::string L = std::to_string(me->id());

    // The leader's rules dialog, answered with flying kings.
    win::HWND rules = nullptr;
    ASSERT_TRUE(
        scenario->Until([&] { return (rules = win::FindWindow(nullptr, "Game rules options")) != nullptr; }));
    win::SendMessage(win::GetDlgItem(rules, 203), win::BM_CLICK, 0, 0);
    win::SendMessage(rules, win::WM_COMMAND, win::IDOK, 0);

    ASSERT_TRUE(gamer.Start(scenario->GameMemberSettings("Gamer"), folder.path() + "/gamer.out"));
    ASSERT_TRUE(GamerSaid("entered ")) << gamer.Output();
    const std::string G = std::to_string(scenario->Server().Model()->memberId("Gamer"));
    ASSERT_TRUE(gamer.Step("join " + std::to_string(table) + " 2"));
    ASSERT_TRUE(gamer.Step("send " + L + " 0 " + zxserver::hexText(Word(kGameId) + Word(1009))));
    ASSERT_TRUE(
        GamerSaid("game line from " + L + " kind 0 to " + G + " " + zxserver::hexText(InitialState(0, 0, 1))))
        << gamer.Output();

    // The test plays Black by clicks on the board, which stands in the place's page frame while the
    // game's page is selected: the man on row 2, column 1 (display row 5, the fourth dark square:
    // left 260, top 168 - 8, 41 x 45) to row 3, column 2 (display row 4, the third: left 221, top
    // 134 - 8), on the board that its window centres.
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    const win::HWND board = app.GameWindows().front();
    ASSERT_TRUE(scenario->Until([&] { return win::IsWindowVisible(board) != FALSE; }));
    const win::POINT corner = BoardCorner(board, 460, 320);
    // The button messages go to the board itself: input injected through the presenter does not
    // always reach a board adopted by the page frame yet.
    auto click = [&](int x, int y) {
        const win::LPARAM at = win::MAKELPARAM(corner.x + x, corner.y + y);
        win::SendMessage(board, win::WM_MOUSEMOVE, 0, at);
        win::SendMessage(board, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
        win::SendMessage(board, win::WM_LBUTTONUP, 0, at);
        scenario->Until([] { return !win::wm::InputPending(); });
    };
    const std::string toTable = "game line from " + L + " kind 0 to " + std::to_string(table) + " ";
    click(280, 182);
    ASSERT_TRUE(GamerSaid(toTable + zxserver::hexText(Message(2001, {0, 2, 1, 2})))) << gamer.Output();
    click(241, 148);
    ASSERT_TRUE(GamerSaid(toTable + zxserver::hexText(Message(2005, {0, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0}))))
        << gamer.Output();
    ASSERT_TRUE(GamerSaid(toTable + zxserver::hexText(Message(2006, {1})))) << gamer.Output();

    // White's pick and move go to the leader, who relays them and hands the turn back.
    ASSERT_TRUE(gamer.Step("send " + L + " 0 " + zxserver::hexText(Message(2000, {1, 5, 0, 1}))));
    ASSERT_TRUE(GamerSaid(toTable + zxserver::hexText(Message(2001, {1, 5, 0, 1})))) << gamer.Output();
    const std::string whiteMove = zxserver::hexText(Message(2005, {1, 5, 0, 4, 1, 1, 0, 1, 0, 0, 0}));
    ASSERT_TRUE(
        gamer.Step("send " + L + " 0 " + zxserver::hexText(Message(2004, {1, 5, 0, 4, 1, 1, 0, 1, 0, 0, 0}))));
    ASSERT_TRUE(GamerSaid(toTable + whiteMove)) << gamer.Output();
    ASSERT_TRUE(GamerSaid(toTable + zxserver::hexText(Message(2006, {0})))) << gamer.Output();

    // The rest of the game at random, visual effects off so that no click waits for a move's
    // animation. The member program's lines are read on from the last one heard.
    click(358, 113);
    size_t heard = gamer.Output().size();
    auto hear = [&](const std::string& line) {
        size_t at = std::string::npos;
        if (!scenario->Until([&] { return (at = gamer.Output().find(line, heard)) != std::string::npos; }))
            return false;
        heard = at + line.size();
        return true;
    };
    const std::array<CheckersPoint, kCheckersSquares> squares =
        checkerstest::CheckersSquarePoints(false, 460, 320);
    CCheckersRules opened;
    opened.SetInitialPosition();
    opened.SetOptions({false, false, true});
    opened.ApplyMove({0, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0});
    opened.ApplyMove({1, 5, 0, 4, 1, 1, 0, 1, 0, 0, 0});
    checkerstest::CheckersRandomGame game(opened, CheckersSide::Black, 2026);
    while (game.Tally().plies < kPlyCap - 2) {
        const std::optional<checkerstest::CheckersAction> action = game.Next();
        if (!action)
            break;
        if (action->side == CheckersSide::Black) {
            const CheckersPoint p = squares[action->square.row * 8 + action->square.column];
            click(p.x, p.y);
        }
        for (const checkerstest::CheckersExpected& m : action->messages) {
            const std::string hex = zxserver::hexText(Message(m.type, m.words));
            if (m.whiteRequest)
                ASSERT_TRUE(gamer.Step("send " + L + " 0 " + hex));
            else
                ASSERT_TRUE(hear(toTable + hex)) << "ply " << game.Tally().plies << ": " << m.type << "\n"
                                                 << gamer.Output().substr(heard);
        }
        if (game.Tally().plies == 20 && action->messages.back().type == 2006) {
            // The chat window mid-game, to be looked at.
            scenario->Program().PumpFor(300);
            win::RECT chat{};
            win::GetWindowRect(win::GetAncestor(board, win::GA_ROOT), &chat);
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(
                std::string(ZX_TEST_OUTPUT) + "/checkers-mid-game.png", &chat));
        }
    }
    // The result as the leader reports it, Black's first.
    std::vector<int32_t> result{0, 0};
    if (game.Over() && game.Tally().endsByBlock > 0)
        result[game.Turn() == CheckersSide::Black ? 1 : 0] = 1;
    else if (game.Over())
        result[game.Turn() == CheckersSide::Black ? 0 : 1] = 1;
    else {
        // At the cap White offers a draw and the leader accepts it.
        ASSERT_TRUE(
            gamer.Step("send " + std::to_string(table) + " 0 " + zxserver::hexText(Message(2010, {1}))));
        win::HWND offer = nullptr;
        ASSERT_TRUE(
            scenario->Until([&] { return (offer = win::FindWindow(nullptr, "Draw proposal")) != nullptr; }));
        win::SendMessage(offer, win::WM_COMMAND, win::IDOK, 0);
        ASSERT_TRUE(hear(toTable + zxserver::hexText(Message(2011, {0, 1})))) << gamer.Output().substr(heard);
    }
    std::printf("%d plies, %s\n", game.Tally().plies + 2,
                !game.Over()               ? "a draw"
                : game.Tally().endsByBlock ? "a blocked player"
                                           : "twelve captures");

    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 1; }));
    ASSERT_EQ(me->requestMove(app.GetPlace()->list0()->id(), ZxLocator::ofPair(5000, 7500), 1), 0u);
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 2; }));

    const std::string record = BigEndian(zxserver::GameService::kFirstRecordId);
    EXPECT_EQ(RequestsOf(zxserver::GameService::kOpen),
              (std::vector<std::string>{app.GetPlace()->name() + " " + zxserver::hexText(BigEndian(kGameId))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kMemberJoined),
              (std::vector<std::string>{options.nickname + " " + zxserver::hexText(record + BigEndian(1)),
                                        "Gamer " + zxserver::hexText(record + BigEndian(2))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kGameStarted),
              (std::vector<std::string>{" " + zxserver::hexText(record)}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kResult),
              (std::vector<std::string>{" " + zxserver::hexText(record + BigEndian(2) + BigEndian(result[0]) +
                                                              BigEndian(result[1]))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kSessionEnd),
              (std::vector<std::string>{" " + zxserver::hexText(record + BigEndian(2)),
                                        " " + zxserver::hexText(record + BigEndian(1))}));
}

} // namespace
} // namespace checkersrun
