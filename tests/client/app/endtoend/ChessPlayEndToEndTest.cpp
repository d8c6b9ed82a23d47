// Chess between two members in the running program, headless, against the test server with its
// game service: kivrooms (this process) opens a Chess table and plays white by clicks on the
// board in the place's pane; a member program in game mode joins at seat 2 and plays black with
// the bytes the test writes from the message tables (tests/games/chess/ChessWire.h). One whole game
// with both castlings, an en-passant capture, a check and a promotion ends in mate; then a game
// drawn by agreement, a game that black leaves, and the leader leaving the table.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "games/chess/plugin/VeskIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/ChessBoardPoints.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/GameTable.h"
#include "tests/games/chess/ChessWire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace chessplayrun {
namespace {

using namespace firstscreen;
using namespace chesswire;

std::string BigEndian(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// One scripted move as the messages carry it.
struct ScriptMove
{
    int32_t player;
    Move move;
    int32_t promotion; // the new piece's code, 0 none
    int32_t promotionCheck;
    bool mates;
};

// The game: both sides castle, white takes en passant, promotes by capturing the queen, checks
// with the bishop and mates with the knight (a smothered mate).
constexpr const char* kGame[] = {"e2e4",  "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1", "g8f6", "d2d3",
                                 "e8g8",  "a2a4", "a7a6", "a4a5", "b7b5", "a5b6", "d7d6", "b6c7", "c8g4",
                                 "c7d8q", "a8d8", "c4f7", "g8h8", "f3g5", "a6a5", "f7g8", "f8g8", "g5f7"};

// The moves with their codes and check flags from the rules model; fails the test when a move is
// not legal for its side.
std::vector<ScriptMove> CheckedScript(CChessModel& model)
{
    model.SetInitialPosition();
    std::vector<ScriptMove> script;
    int32_t player = 0;
    for (const char* text : kGame) {
        const int fr = 8 - (text[1] - '0'), fc = text[0] - 'a', tr = 8 - (text[3] - '0'), tc = text[2] - 'a';
        const ChessSide side = player == 0 ? ChessSide::White : ChessSide::Black;
        const int32_t piece = AbsCode(model.Square(fr, fc));
        EXPECT_TRUE(model.CanMove(side, piece, fr, fc, tr, tc, false) &&
                    !model.LeavesKingInCheck(side, fr, fc, tr, tc))
            << text;
        const int32_t captured = AbsCode(model.Square(tr, tc));
        const bool promotion = text[4] != '\0';
        model.ApplyMove(ChessMove{fr, fc, tr, tc, piece, captured}, true, false);
        // The mover's flag: after a capture or a move without promotion, before the new piece.
        const int32_t check = (captured != 0 || !promotion) ? model.GivesCheck(side) : 0;
        int32_t code = 0, promotionCheck = 0;
        if (promotion) {
            code = PromotionCode(ChessPromotionChoice::Queen, side);
            model.SetSquare(tr, tc, code, true);
            promotionCheck = model.GivesCheck(side);
        }
        const bool mates = (check || promotionCheck) && model.HasLegalMove(OtherSide(side)) == 2;
        script.push_back({player, Move{fr, fc, tr, tc, piece, captured, check}, code, promotionCheck, mates});
        player = 1 - player;
    }
    return script;
}

class ChessPlayEndToEndTest : public GameTableTest
{
protected:
    // How often the member heard the line so far.
    size_t TimesSaid(const std::string& text)
    {
        size_t n = 0;
        const std::string out = gamer.Output();
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n;
    }
    std::vector<std::string> RequestsOf(uint16_t kind)
    {
        std::vector<std::string> out;
        for (const zxserver::GameServiceRequest& r : scenario->Server().Model()->gameServiceRequests())
            if (r.kind == kind)
                out.push_back(r.text + " " + zxserver::hexText(r.data));
        return out;
    }
    // Black's bytes to the leader or the table.
    void GamerSends(uint32_t target, const std::string& message)
    {
        ASSERT_TRUE(gamer.Step("send " + std::to_string(target) + " 0 " + zxserver::hexText(message)));
    }
    // A click halfway up the square: the lowest row's lower part lies below a low pane.
    void Click(int row, int column)
    {
        const win::POINT p = ChessSquareMiddle(row, column);
        const win::LPARAM at = win::MAKELPARAM(corner.x + p.x, corner.y + p.y);
        win::SendMessage(board, win::WM_MOUSEMOVE, 0, at);
        win::SendMessage(board, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
        win::SendMessage(board, win::WM_LBUTTONUP, 0, at);
        scenario->Until([] { return !win::wm::InputPending(); });
    }
    // A click that lifts a piece of the leader's, once its control has taken the turn back (the
    // member may hear the turn before the leader's own copy arrives): true when the member heard
    // the lift. The control reports every click it takes, a lift or, on the lifted piece, a
    // put-back: each report is awaited before the next click, which would put the piece back.
    bool Lift(const std::string& toTable, int row, int column, int32_t piece)
    {
        const std::string lifted = toTable + zxserver::hexText(Selection(SelectDispatch, 0, row, column, piece));
        const std::string putBack = toTable + zxserver::hexText(Selection(DeselectDispatch, 0, row, column, piece));
        const size_t lifts = TimesSaid(lifted), putBacks = TimesSaid(putBack);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const size_t reports = TimesSaid(lifted) + TimesSaid(putBack);
            Click(row, column);
            scenario->Program().PumpUntil([&] { return TimesSaid(lifted) + TimesSaid(putBack) > reports; }, 1000);
            if (TimesSaid(lifted) - lifts > TimesSaid(putBack) - putBacks)
                return true;
        }
        return false;
    }
    // Every square whose base shows in the pane shows the model's piece: white's or black's fill,
    // or neither on an empty square. Empty when all agree, else the squares that do not.
    std::string BoardDiffers(CChessModel& model)
    {
        static constexpr int kLifts[8] = {2, 3, 3, 2, 3, 2, 6, 0};
        win::RECT client{};
        win::GetClientRect(board, &client);
        win::UpdateWindow(board);
        win::HDC dc = win::GetDC(board);
        std::string wrong;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const win::POINT p = ChessBoardPoint(row, column, kLifts[row] + 4);
                // Only what shows of the board: inside the pane, not under the room's avatars, and
                // not behind a piece on the square in front (a tall king or queen hides the base).
                win::POINT screen{corner.x + p.x, corner.y + p.y};
                win::ClientToScreen(board, &screen);
                if (corner.y + p.y >= client.bottom || win::WindowFromPoint(screen) != board ||
                    (row < 7 && model.Square(row + 1, column) != 0))
                    continue;
                const win::COLORREF c = win::GetPixel(dc, corner.x + p.x, corner.y + p.y);
                const int32_t code = model.Square(row, column);
                const bool white = c == win::RGB(255, 255, 255), black = c == win::RGB(72, 72, 85);
                const bool ok = code == 0 ? !white && !black : code % 2 ? white : black;
                if (!ok)
                    wrong += std::string(1, char('a' + column)) + char('8' - row) + " ";
            }
        win::ReleaseDC(board, dc);
        return wrong;
    }

    win::test::TempFolder folder{"zxchessplay"};
    win::HWND board = nullptr;
    win::POINT corner{};
};

TEST_F(ChessPlayEndToEndTest, AWholeGameADrawAndAGameLeftAgainstAMemberProgram)
{
    ChessQuietDisplay none;
    CChessModel model(&none);
    const std::vector<ScriptMove> script = CheckedScript(model);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(script.back().mates);

    FirstScreenOptions options;
    StartWithGame(options, folder.path(), vesk::kModuleName, scenario);
    if (HasFatalFailure())
        return;
    OpenTable(*scenario, 6);
    if (HasFatalFailure())
        return;
    CRarozedApp& app = scenario->Program().App();
    ZxMember* me = app.GetMyself();
    const uint32_t table = me->parent()->id();
    const uint32_t leader = me->id();
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    board = app.GameWindows().front();
    ASSERT_TRUE(scenario->Until([&] { return win::IsWindowVisible(board) != FALSE; }));
    corner = BoardCorner(board, 460, 320);

    ASSERT_TRUE(gamer.Start(scenario->GameMemberSettings("Gamer"), folder.path() + "/gamer.out"));
    ASSERT_TRUE(GamerSaid("entered ")) << gamer.Output();
    const std::string G = std::to_string(scenario->Server().Model()->memberId("Gamer"));
    ASSERT_TRUE(gamer.Step("join " + std::to_string(table) + " 2"));
    GamerSends(leader, Message(StateRequest));
    // The leader answers with the running game: white to move from the start, no clock.
    ASSERT_TRUE(GamerSaid("game line from " + std::to_string(leader) + " kind 0 to " + G + " " +
                          zxserver::hexText(Message(StateDispatch).substr(0, 8))))
        << gamer.Output();

    const std::string toTable =
        "game line from " + std::to_string(leader) + " kind 0 to " + std::to_string(table) + " ";
    auto relayed = [&](const std::string& message) { return GamerSaid(toTable + zxserver::hexText(message)); };
    model.SetInitialPosition();
    int32_t counts[2] = {0, 0};
    for (const ScriptMove& s : script) {
        const Move& m = s.move;
        SCOPED_TRACE(std::string(1, char('a' + m.fromColumn)) + char('8' - m.fromRow) +
                     char('a' + m.toColumn) + char('8' - m.toRow));
        ++counts[s.player];
        const std::string dispatch = MoveDispatchOf(s.player, m, {0, 0, counts[0], counts[1]});
        if (s.player == 0) {
            ASSERT_TRUE(Lift(toTable, m.fromRow, m.fromColumn, m.piece)) << gamer.Output();
            Click(m.toRow, m.toColumn);
        } else {
            GamerSends(leader, Selection(SelectRequest, 1, m.fromRow, m.fromColumn, m.piece));
            ASSERT_TRUE(relayed(Selection(SelectDispatch, 1, m.fromRow, m.fromColumn, m.piece)))
                << gamer.Output();
            GamerSends(leader, MoveRequestOf(1, m, s.promotion ? 1 : 0));
        }
        ASSERT_TRUE(relayed(dispatch)) << gamer.Output();
        if (s.promotion) {
            // The leader's promotion dialog, answered with its first choice, the queen.
            win::HWND dialog = nullptr;
            ASSERT_TRUE(
                scenario->Until([&] { return (dialog = win::FindWindow(nullptr, "Convert Pawn to ....")); }));
            win::SendMessage(dialog, win::WM_COMMAND, win::IDOK, 0);
            ASSERT_TRUE(relayed(
                Message(PromotionDispatch, Words({0, m.toRow, m.toColumn, s.promotion, s.promotionCheck}))))
                << gamer.Output();
        }
        model.ApplyMove(ChessMove{m.fromRow, m.fromColumn, m.toRow, m.toColumn, m.piece, m.captured}, true,
                        false);
        if (s.promotion)
            model.SetSquare(m.toRow, m.toColumn, s.promotion, true);
        if (s.mates) {
            // Black's control answers the mating move.
            GamerSends(table, PlayerRecord(Mate, 0));
            ASSERT_TRUE(GamerSaid("game line from " + G + " kind 0 to " + std::to_string(table) + " " +
                                  zxserver::hexText(PlayerRecord(Mate, 0))));
            break;
        }
        ASSERT_TRUE(relayed(PlayerRecord(TurnDispatch, 1 - s.player))) << gamer.Output();
        if (m.givesCheck || s.promotionCheck)
            GamerSends(table, PlayerRecord(Check, 0));
        std::string wrong;
        if (!scenario->Until([&] { return (wrong = BoardDiffers(model)).empty(); })) {
            ADD_FAILURE() << "the board differs on " << wrong;
            win::present::HeadlessPresenter::SaveWindowPng(board, std::string(ZX_TEST_OUTPUT) +
                                                                      "/chess-differs.png");
        }
    }
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kResult).size() == 1; }));
    scenario->Program().PumpFor(500);
    win::RECT chat{};
    win::GetWindowRect(win::GetAncestor(board, win::GA_ROOT), &chat);
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(
        std::string(ZX_TEST_OUTPUT) + "/chess-mate.png", &chat));

    // A new game from the leader's menu; black offers a draw after 1.e4 e5 and the leader accepts.
    // (The member's report holds the first game's lines too: each wait counts from here.)
    auto heardAgain = [&](const std::string& message) {
        const std::string line = toTable + zxserver::hexText(message);
        const size_t before = TimesSaid(line);
        return std::function<bool()>(
            [this, line, before] { return scenario->Until([&] { return TimesSaid(line) > before; }); });
    };
    // The member may hear the new game before the leader's own copy has set up its board: a lift
    // of the old position's piece would be undone by it.
    model.SetInitialPosition();
    auto leaderShowsNewGame = [&] {
        std::string wrong;
        const bool shown = scenario->Until([&] { return (wrong = BoardDiffers(model)).empty(); });
        EXPECT_TRUE(shown) << "the new game's board differs on " << wrong;
        return shown;
    };
    auto newGame = heardAgain(Message(NewGameDispatch));
    win::SendMessage(board, win::WM_COMMAND, 32777, 0);
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(leaderShowsNewGame());
    auto whiteMoved = heardAgain(PlayerRecord(TurnDispatch, 1));
    ASSERT_TRUE(Lift(toTable, 6, 4, 11));
    Click(4, 4);
    ASSERT_TRUE(whiteMoved()) << gamer.Output();
    auto blackMoved = heardAgain(PlayerRecord(TurnDispatch, 0));
    GamerSends(leader, Selection(SelectRequest, 1, 1, 4, 12));
    GamerSends(leader, MoveRequestOf(1, Move{1, 4, 3, 4, 12, 0, 0}, 0));
    ASSERT_TRUE(blackMoved()) << gamer.Output();
    GamerSends(table, PlayerRecord(DrawOffer, 1));
    win::HWND proposal = nullptr;
    ASSERT_TRUE(scenario->Until([&] { return (proposal = win::FindWindow(nullptr, "Draw proposal")); }));
    win::SendMessage(proposal, win::WM_COMMAND, win::IDOK, 0);
    ASSERT_TRUE(relayed(Message(DrawAnswerDispatch, Words({0, 1})))) << gamer.Output();
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kResult).size() == 2; }));

    // Another game, which black leaves in the middle; then the leader leaves the table.
    newGame = heardAgain(Message(NewGameDispatch));
    win::SendMessage(board, win::WM_COMMAND, 32777, 0);
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(leaderShowsNewGame());
    whiteMoved = heardAgain(PlayerRecord(TurnDispatch, 1));
    ASSERT_TRUE(Lift(toTable, 6, 3, 11));
    Click(4, 3);
    ASSERT_TRUE(whiteMoved()) << gamer.Output();
    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 1; }));
    LeaveTable(*scenario);
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 2; }));

    // The service's record, byte for byte.
    const std::string record = BigEndian(zxserver::GameService::kFirstRecordId);
    EXPECT_EQ(RequestsOf(zxserver::GameService::kOpen),
              (std::vector<std::string>{app.GetPlace()->name() + " " + zxserver::hexText(BigEndian(33003))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kMemberJoined),
              (std::vector<std::string>{"Gamer " + zxserver::hexText(record + BigEndian(2))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kGameStarted),
              (std::vector<std::string>(3, " " + zxserver::hexText(record))));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kResult),
              (std::vector<std::string>{
                  " " + zxserver::hexText(record + BigEndian(2) + BigEndian(1) + BigEndian(0)),
                  " " + zxserver::hexText(record + BigEndian(2) + BigEndian(0) + BigEndian(0))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kSessionEnd),
              (std::vector<std::string>{" " + zxserver::hexText(record + BigEndian(2)),
                                        " " + zxserver::hexText(record + BigEndian(1))}));
}

} // namespace
} // namespace chessplayrun
