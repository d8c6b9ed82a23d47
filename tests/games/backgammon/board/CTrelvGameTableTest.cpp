// Whole turns at a table of three controls (the leader at seat 1, the opponent at seat 2, a viewer
// at seat 3), their messages carried as the host would: rolls through the leader, selections,
// moves, hits and the bar, the passing timers, the chosen doublet, the end of a game, new games,
// members arriving and leaving, and the service's texts.
#include "games/backgammon/board/CServiceTextDlg.h"
#include "tests/games/backgammon/board/LorvexTableKit.h"

#include <algorithm>
#include <filesystem>

namespace lorvextable {
namespace {

using lorvexwire::ReadMessage;

bool IsType(const std::string& bytes, uint32_t type)
{
    const auto read = ReadMessage(bytes);
    return read && read->type == type;
}

int DieShown(const CTrelvGame& game, int index)
{
    return game.DiePicture(index)->GetState();
}

class CTrelvGameTableTest : public LorvexTableTest
{
};

// The leader's roll goes out as 2007 at once, seat 2's as 2006 and comes back as 2007; every
// member shows the dice only on the dispatch, and while a player's own dispatch is under way a
// click moves nothing and a second roll sends nothing.
TEST_F(CTrelvGameTableTest, RollsAreShownWhenTheLeadersDispatchArrives)
{
    SeatThree();
    ASSERT_TRUE(Leader().OpponentPresent());
    ASSERT_TRUE(Leader().MayAct());
    EXPECT_FALSE(Opponent().MayAct());
    EXPECT_TRUE(Viewer().AcceptsMessages());

    m_hold = [](int32_t, int32_t, const std::string& bytes) { return IsType(bytes, kLorvexRollDispatch); };
    size_t mark = sent.size();
    Roll(Seat(0), 3, 5);
    EXPECT_EQ(TypesSentBy(5, mark), std::vector<uint32_t>{kLorvexRollDispatch});
    for (size_t s = 0; s < 3; ++s)
        EXPECT_EQ(DieShown(Seat(s).Game(), 0), 0) << "member " << Seat(s).id << " before the dispatch";
    ASSERT_TRUE(Leader().RollPending());
    ClickAt(Seat(0), kLorvexStartTray0);
    Roll(Seat(0), 6, 6);
    EXPECT_EQ(TypesSentBy(5, mark).size(), 1u) << "no click or second roll while the dispatch is under way";
    EXPECT_EQ(Leader().Selected(), kLorvexNoLocation);

    m_hold = nullptr;
    Release();
    Settle();
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(DieShown(Seat(s).Game(), 0), 3) << "member " << Seat(s).id;
        EXPECT_EQ(DieShown(Seat(s).Game(), 1), 5) << "member " << Seat(s).id;
    }
    EXPECT_TRUE(Leader().Rolled());
    EXPECT_EQ(Leader().Model().Dice().Uses1() + Leader().Model().Dice().Uses2(), 2) << "full uses";

    mark = sent.size();
    MoveBy(Seat(0), kLorvexStartTray0, 2);
    Settle();
    MoveBy(Seat(0), kLorvexStartTray0, 4);
    Settle();
    EXPECT_EQ(TypesSentBy(5, mark),
              (std::vector<uint32_t>{kLorvexSelectRequest, kLorvexSelectDispatch, kLorvexMoveRequest,
                                     kLorvexMoveDispatch, kLorvexSelectRequest, kLorvexSelectDispatch,
                                     kLorvexMoveRequest, kLorvexMoveDispatch, kLorvexTurnDispatch}));
    ExpectAgree("after the leader's turn");
    ASSERT_TRUE(Opponent().MayAct());

    mark = sent.size();
    Roll(Seat(1), 4, 2);
    EXPECT_EQ(TypesSentBy(6, mark), std::vector<uint32_t>{kLorvexRollRequest});
    EXPECT_EQ(TypesSentBy(5, mark), std::vector<uint32_t>{kLorvexRollDispatch});
    Settle();
    EXPECT_EQ(DieShown(Viewer(), 0), 4);
    MoveBy(Seat(1), kLorvexStartTray1, 20);
    Settle();
    MoveBy(Seat(1), kLorvexStartTray1, 22);
    Settle();
    ExpectAgree("after the opponent's turn");
    EXPECT_EQ(Leader().SideToMove(), 0);
    EXPECT_EQ(Leader().Statistics().rolls, (std::array<uint32_t, 2>{1, 1}));
    EXPECT_TRUE(drops.empty()) << drops.front();
}

// A hit sends the single piece to its owner's bar; its owner may then choose only the bar and
// enters from it.
TEST_F(CTrelvGameTableTest, AHitPieceEntersFromTheBarFirst)
{
    PrepareSavedGame({{26, 13}, {5, 1}, {10, 1}, {27, -13}, {7, -1}, {20, -1}}, 0);
    SeatThree();
    Roll(Seat(0), 2, 3);
    Settle();
    MoveBy(Seat(0), 5, 7);
    Settle();
    MoveBy(Seat(0), 10, 13);
    Settle();
    ExpectAgree("after the hit");
    EXPECT_EQ(Opponent().Model().Board().Count(kLorvexBar1), -1);
    EXPECT_EQ(Leader().Model().Board().Count(7), 1);

    Roll(Seat(1), 3, 4);
    Settle();
    ASSERT_TRUE(Opponent().Rolled());
    const size_t mark = sent.size();
    ClickAt(Seat(1), kLorvexStartTray1);
    EXPECT_TRUE(TypesSentBy(6, mark).empty()) << "only the bar may be chosen";
    MoveBy(Seat(1), kLorvexBar1, 21);
    Settle();
    EXPECT_EQ(Viewer().Model().Board().Count(kLorvexBar1), 0);
    EXPECT_EQ(Viewer().Model().Board().Count(21), -1);
    ExpectAgree("after entering");
    EXPECT_TRUE(drops.empty()) << drops.front();
}

// The ticks from a cause to the pass request it brings: 30 after a roll without a legal move
// (counted once the dice have landed), 7 after a move that leaves none, 7 at the start of a turn
// whose pieces on the bar cannot enter.
TEST_F(CTrelvGameTableTest, TurnsPassAfterTheirCountdowns)
{
    struct Case
    {
        const char* what;
        std::initializer_list<LorvexPlacement> position;
        int32_t sideToMove;
        std::pair<int32_t, int32_t> dice; // rolled by the side to move; none: a closed-out turn
        std::pair<int, int> move;         // made before the count; none: {-1, -1}
        int ticks;
    };
    const Case cases[] = {
        {"no legal move after the roll",
         {{26, 15}, {0, -2}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {27, -3}},
         0,
         {3, 4},
         {-1, -1},
         CTrelvGame::kPassAfterRoll},
        {"no legal move left after a move",
         {{26, 15}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {27, -5}},
         0,
         {1, 3},
         {kLorvexStartTray0, 0},
         CTrelvGame::kPassAfterMove},
        {"a closed-out bar",
         {{18, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {26, 3}, {25, -1}, {27, -14}},
         1,
         {0, 0},
         {-1, -1},
         CTrelvGame::kPassAfterMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareSavedGame(c.position, c.sideToMove);
        SeatThree();
        TableSeat& mover = Seat(size_t(c.sideToMove));
        if (c.dice.first != 0)
            Roll(mover, c.dice.first, c.dice.second);
        Settle();
        if (c.move.first >= 0) {
            MoveBy(mover, c.move.first, c.move.second);
            Settle();
        }
        // The tick in which a chain ends counts already.
        const int ticks = c.ticks - (c.dice.first != 0 ? 1 : 0);
        const size_t mark = sent.size();
        Tick(ticks - 1);
        EXPECT_TRUE(TypesSentBy(mover.id, mark).empty());
        Tick();
        const std::vector<uint32_t> types = TypesSentBy(mover.id, mark);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.front(), uint32_t(kLorvexPassRequest));
        EXPECT_EQ(Leader().SideToMove(), 1 - c.sideToMove);
        ExpectAgree(c.what);
        Leave(7);
        Leave(6);
        Leave(5);
    }
}

// Both players closed out: the turn goes back and forth, never faster than every 7 ticks.
TEST_F(CTrelvGameTableTest, AMutualCloseoutPassesAtTheCountdownsPace)
{
    PrepareSavedGame({{24, 1}, {18, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {26, 2}, {25, -1}, {0, -2},
                      {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {27, -2}},
                     0);
    SeatThree();
    std::vector<int> turnsAt;
    for (int tick = 1; tick <= 40; ++tick) {
        const size_t mark = sent.size();
        Tick();
        for (size_t i = mark; i < sent.size(); ++i)
            if (IsType(sent[i].bytes, kLorvexTurnDispatch))
                turnsAt.push_back(tick);
    }
    ASSERT_GE(turnsAt.size(), 4u);
    for (size_t i = 1; i < turnsAt.size(); ++i)
        EXPECT_GE(turnsAt[i] - turnsAt[i - 1], CTrelvGame::kPassAfterMove);
    for (int id : {5, 6})
        for (uint32_t type : TypesSentBy(id))
            EXPECT_NE(type, uint32_t(kLorvexRollRequest));
}

// A roll of 1 and 2 played, then the doublet of the player's choice, then a roll of its own in
// the same turn.
TEST_F(CTrelvGameTableTest, AOneAndTwoBringsTheChosenDoubletAndARollAgain)
{
    SeatThree();
    Roll(Seat(0), 1, 2);
    Settle();
    MoveBy(Seat(0), kLorvexStartTray0, 0);
    Settle();
    MoveBy(Seat(0), kLorvexStartTray0, 1);
    Settle();
    Tick();
    ASSERT_NE(Leader().DoubletDialog(), nullptr);
    const HWND dialog = Leader().DoubletDialog()->GetSafeHwnd();
    CheckRadioButton(dialog, lorvex::kFirstDoubletButton, lorvex::kFirstDoubletButton + 5,
                     lorvex::kFirstDoubletButton + 5);
    const size_t chosen = sent.size();
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    Carry();
    ASSERT_GT(sent.size(), chosen);
    EXPECT_EQ(lorvexwire::ReadMessage(sent[chosen].bytes)->words, (std::vector<int32_t>{0, 6, 6, 2}));
    Settle();
    for (int from : {0, 1, int(kLorvexStartTray0)}) {
        MoveBy(Seat(0), from, from == kLorvexStartTray0 ? 5 : from + 6);
        Settle();
    }
    Leader().dice.emplace_back(3, 4);
    const size_t mark = sent.size();
    // The last move's request is slow on its way back to the leader: the roll after it waits for
    // it, or the others would take the new dice before the move that used up the chosen ones.
    m_hold = [](int32_t from, int32_t, const std::string& bytes) {
        return from == 5 && IsType(bytes, kLorvexMoveRequest);
    };
    MoveBy(Seat(0), kLorvexStartTray0, 5);
    Settle();
    Tick(5);
    const std::vector<uint32_t> whileHeld = TypesSentBy(5, mark);
    EXPECT_EQ(std::count(whileHeld.begin(), whileHeld.end(), uint32_t(kLorvexRollDispatch)), 0);
    m_hold = nullptr;
    Release();
    Settle();
    const std::vector<uint32_t> types = TypesSentBy(5, mark);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), uint32_t(kLorvexRollDispatch)) << "the roll of its own, in the same turn";
    EXPECT_EQ(std::count(types.begin(), types.end(), uint32_t(kLorvexMoveDispatch)), 1);
    EXPECT_LT(std::find(types.begin(), types.end(), uint32_t(kLorvexMoveDispatch)) - types.begin(),
              std::find(types.begin(), types.end(), uint32_t(kLorvexRollDispatch)) - types.begin());
    EXPECT_EQ(std::count(types.begin(), types.end(), uint32_t(kLorvexTurnDispatch)), 0);
    EXPECT_EQ(ReadMessage(sent.back().bytes)->words, (std::vector<int32_t>{0, 3, 4, 0}));
    EXPECT_EQ(Leader().SideToMove(), 0);
    const LorvexStatistics& stats = Viewer().Statistics();
    EXPECT_EQ(stats.rolls[0], 3u);
    EXPECT_EQ(stats.oneTwos[0], 1u);
    EXPECT_EQ(stats.doublets[0], 1u);
    ExpectAgree("after the chosen doublet");
}

// Bearing off the fifteenth piece carries the result kind; the leader reports 3 points and the
// statistics, the victory chain runs and the saved game is gone at both players.
TEST_F(CTrelvGameTableTest, TheLastPieceBorneOffEndsTheGame)
{
    PrepareSavedGame({{23, 1}, {28, 14}, {27, -15}}, 0);
    SeatThree();
    Roll(Seat(0), 3, 4);
    Settle();
    const std::string leaderFile = Leader().SavedGamePath();
    const std::string opponentFile = Opponent().SavedGamePath();
    EXPECT_TRUE(std::filesystem::exists(leaderFile));
    EXPECT_TRUE(std::filesystem::exists(opponentFile));
    EXPECT_FALSE(std::filesystem::exists(Viewer().SavedGamePath()));
    const size_t mark = sent.size();
    MoveBy(Seat(0), 23, kLorvexBorneOff0);
    ASSERT_EQ(TypesSentBy(5, mark).size(), 4u);
    EXPECT_EQ(ReadMessage(sent[mark + 2].bytes)->words.at(11), kLorvexTripleGame);
    Settle();
    for (size_t s = 0; s < 3; ++s)
        EXPECT_TRUE(Seat(s).Game().GameOver()) << "member " << Seat(s).id;
    EXPECT_FALSE(std::filesystem::exists(leaderFile));
    EXPECT_FALSE(std::filesystem::exists(opponentFile));
    std::vector<std::string> statistics;
    for (const std::string& line : Seat(0).hostLog)
        if (line.rfind("SendToService 7 7 ", 0) == 0)
            statistics.push_back(line);
    // Record id 0 (no answer yet), 33006, 2, then rolls, doublets and rolls of 1 and 2 per side.
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0], "SendToService 7 7 '' 00 00 00 00 00 00 80 EE 00 00 00 02 00 00 00 01 00 00 00 00 "
                             "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 1");
    EXPECT_FALSE(Leader().MayAct());
}

// With visual effects off the game ends at once, before the winning move's dispatch comes back to
// the players: that dispatch writes no file for the game that is over.
TEST_F(CTrelvGameTableTest, AGameWonWithoutEffectsLeavesNoSavedGame)
{
    PrepareSavedGame({{23, 1}, {28, 14}, {26, 0}, {27, -15}}, 0);
    SeatThree();
    for (size_t s = 0; s < 3; ++s)
        Seat(s).Game().OnBoardCommand(lorvex::kVisualToggle);
    Roll(Seat(0), 3, 4);
    ASSERT_TRUE(std::filesystem::exists(Leader().SavedGamePath()));
    MoveBy(Seat(0), 23, kLorvexBorneOff0);
    for (size_t s = 0; s < 3; ++s)
        EXPECT_TRUE(Seat(s).Game().GameOver()) << "member " << Seat(s).id;
    EXPECT_FALSE(std::filesystem::exists(Leader().SavedGamePath()));
    EXPECT_FALSE(std::filesystem::exists(Opponent().SavedGamePath()));
}

// New games start with side 0, 1, 0; a member other than the leader is told it cannot restart.
TEST_F(CTrelvGameTableTest, NewGamesAlternateTheStartingSide)
{
    SeatThree();
    std::vector<int> starts{Viewer().SideToMove()};
    for (int game = 0; game < 2; ++game) {
        Leader().OnNewGame();
        Carry();
        starts.push_back(Viewer().SideToMove());
        ExpectAgree("a new game");
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 0}));
    const size_t mark = sent.size();
    Opponent().OnNewGame();
    Carry();
    EXPECT_TRUE(TypesSentBy(6, mark).empty());
    ASSERT_FALSE(Opponent().notices.empty());
    EXPECT_EQ(Opponent().notices.back(), "Only the game's leader is allowed to restart a game");
}

// Seat 2 leaving takes the opponent away from the leader; a 1009 that reaches the leader before
// the member's JoinGroup still gives the leader its opponent once the seat is known.
TEST_F(CTrelvGameTableTest, TheOpponentComesAndGoesInAnyOrder)
{
    SeatThree();
    Leave(6);
    EXPECT_FALSE(Leader().OpponentPresent());
    EXPECT_EQ(Leader().OpponentId(), 0);
    Leave(7);
    Leave(5);

    Add(5, 1);
    m_seatsJoinLate = true;
    Add(6, 2);
    m_seatsJoinLate = false;
    EXPECT_FALSE(Leader().OpponentPresent()) << "the seat is not known yet";
    Seat(0).Group().JoinGroup(6, "m", 2, 0, kTableId, "table");
    EXPECT_TRUE(Leader().OpponentPresent());
    EXPECT_EQ(Leader().OpponentId(), 6);
    EXPECT_EQ(Leader().ResumeValue(), 1u);
}

// A viewer arriving in the middle of a turn sees the selection and the dice at once, then
// follows the game.
TEST_F(CTrelvGameTableTest, AViewerArrivingMidTurnTakesTheState)
{
    Add(5, 1);
    Add(6, 2);
    Roll(Seat(0), 3, 5);
    Settle();
    ClickAt(Seat(0), kLorvexStartTray0);
    const int32_t top = Leader().Model().Board().TopIdentity(kLorvexStartTray0);
    Add(7, 3);
    EXPECT_FALSE(Viewer().AnimationRunning()) << "the dice are shown without animation";
    EXPECT_EQ(DieShown(Viewer(), 0), 3);
    EXPECT_EQ(DieShown(Viewer(), 1), 5);
    EXPECT_EQ(Viewer().Selected(), kLorvexStartTray0);
    EXPECT_EQ(Viewer().PiecePicture(0, top)->GetState(), kPieceHighlighted);
    ClickAt(Seat(0), 2);
    Settle();
    ExpectAgree("the viewer follows", /*statistics=*/false);
}

// A text of the game service reaches every member, the leader too, in dialog 204; a second one
// replaces it.
TEST_F(CTrelvGameTableTest, TheServicesTextShowsAtEveryMember)
{
    SeatThree();
    for (const std::string text : {"Tournament at nine", "Now at ten"}) {
        std::string answer("\x00\x00\x00\x04\x00\x00\x00\x01", 8);
        answer += char(0);
        answer += char(text.size());
        answer += text;
        Seat(0).Group().SendFromService(7, 0, 8, "", reinterpret_cast<const uint8_t*>(answer.data()),
                                        uint32_t(answer.size()), 1);
        Carry();
        for (size_t s = 0; s < 3; ++s) {
            CServiceTextDlg* dialog = Seat(s).Game().ServiceTextDialog();
            ASSERT_NE(dialog, nullptr) << "member " << Seat(s).id;
            EXPECT_EQ(dialog->Text(), text);
            RECT r{};
            GetWindowRect(dialog->GetSafeHwnd(), &r);
            EXPECT_EQ(r.left, 210);
            EXPECT_EQ(r.top, 100);
        }
    }
    int shown = 0;
    for (HWND w = FindWindowEx(nullptr, nullptr, nullptr, "Lorvex"); w; w = FindWindowEx(nullptr, w, nullptr, "Lorvex"))
        ++shown;
    EXPECT_EQ(shown, 3) << "one text at a time at each member";
}

} // namespace
} // namespace lorvextable
