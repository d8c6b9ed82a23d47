// Chess between members: three controls (the leader in seat 1, the member in seat 2, an observer)
// at a table whose relay delivers every send in order, moves made by clicks at the squares of each
// player's board. The messages are read with the tests' own reader of the record tables.

#include "tests/games/chess/board/ChessThreeTable.h"
#include "tests/games/framework/GameTableKit.h"

namespace {

using namespace chesstable;
using namespace chesswire;

TEST_F(ChessPlay, TheLeadersFirstMoveGoesToTheTableAsTheRecordsSay)
{
    SeatThree();
    Leader().Click(6, 4);
    Leader().Click(4, 4);
    const std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    // The lift, the move without a clock and the turn, each to the table's group id.
    EXPECT_EQ(gametest::Hex(sent[0].bytes),
              "EB 80 00 00 D1 07 00 00 00 00 00 00 06 00 00 00 04 00 00 00 0B 00 00 00");
    EXPECT_EQ(gametest::Hex(sent[1].bytes.substr(0, 8)), "EB 80 00 00 D5 07 00 00");
    EXPECT_EQ(sent[1].bytes.size(), 8u + 48u);
    EXPECT_EQ(sent[1].Entries(), (std::vector<int32_t>{0, 6, 4, 4, 4, 11, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(gametest::Hex(sent[2].bytes), "EB 80 00 00 D6 07 00 00 01 00 00 00");
    for (const Sent& s : sent) {
        EXPECT_EQ(s.senderId, kLeader);
        EXPECT_EQ(s.toId, Table::kTableId);
    }
}

TEST_F(ChessPlay, SeatTwosActionsGoToTheLeaderWhoRelaysThem)
{
    SeatThree();
    Play(Leader(), "e2", "e4");
    table.TakeSent();
    Black().Click(1, 4);
    Black().Click(3, 4);
    // Seat 2's requests reach the leader only: the lift and the 36-byte move request.
    std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, Selection(SelectRequest, 1, 1, 4, 12));
    EXPECT_EQ(sent[1].bytes, MoveRequestOf(1, chesswire::Move{1, 4, 3, 4, 12, 0, 0}, 0));
    for (const Sent& s : sent) {
        EXPECT_EQ(s.senderId, kBlack);
        EXPECT_EQ(s.toId, kLeader);
    }
    table.Deliver();
    // The leader relays each to the table, the move with the clock state (its counts 1 and 1).
    sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].bytes, Selection(SelectDispatch, 1, 1, 4, 12));
    EXPECT_EQ(sent[1].bytes, MoveDispatchOf(1, chesswire::Move{1, 4, 3, 4, 12, 0, 0}, {0, 0, 1, 1}));
    EXPECT_EQ(sent[2].bytes, PlayerRecord(TurnDispatch, 0));
    for (const Sent& s : sent) {
        EXPECT_EQ(s.senderId, kLeader);
        EXPECT_EQ(s.toId, Table::kTableId);
    }
    ExpectBoardsEqual();
    EXPECT_EQ(Leader().Game().Turn(), 0);
    EXPECT_TRUE(Leader().Game().InputFlag());
}

TEST_F(ChessPlay, TheLeaderWaitsForSeatTwoAndReportsTheStartOnce)
{
    table.Seat(kLeader, "ann", 1);
    table.Deliver();
    // Seat 2 is empty: the leader's clicks do nothing.
    Leader().Click(6, 4);
    EXPECT_TRUE(table.TakeSent().empty());
    EXPECT_EQ(Leader().Game().Model().Square(6, 4), kChessWhitePawn);
    table.Seat(kBlack, "bob", 2);
    table.Deliver();
    EXPECT_TRUE(Leader().Game().HasOpponent());
    EXPECT_EQ(Leader().service, (std::vector<std::string>{"1 'ann' 33003", "6 1 0", "2 'bob' 1 2"}));
    Leader().service.clear();
    for (Member* m : {&Leader(), &Black()})
        EXPECT_TRUE(m->Board().FindButton(CChessGame::kDrawCommand)->IsDisabled());

    // The first lift starts the game: Draw and Resign usable at the players, the start reported.
    Leader().Click(6, 4);
    table.Deliver();
    for (Member* m : {&Leader(), &Black()}) {
        EXPECT_TRUE(m->Game().InProgress());
        EXPECT_FALSE(m->Board().FindButton(CChessGame::kDrawCommand)->IsDisabled()) << m->id;
        EXPECT_FALSE(m->Board().FindButton(CChessGame::kResignCommand)->IsDisabled()) << m->id;
    }
    EXPECT_EQ(Black().Game().Model().Square(6, 4), -kChessWhitePawn);
    Leader().Click(6, 4); // put back
    Leader().Click(6, 3); // and another lifted
    table.Deliver();
    EXPECT_EQ(Leader().service, (std::vector<std::string>{"3 1"}));
}

// What a test clicking on a display waits for: each player's board traces when it takes the clicks
// of a move (never before the leader has an opponent, never on the other's turn) and each lift;
// every board traces once when the losing king lies after its fall, not as it starts to fall.
TEST_F(ChessPlay, EachBoardTracesWhenItTakesAMoveAndWhenTheLosingKingLies)
{
    const auto times = [&](int32_t member, const std::string& what) {
        return std::count(table.traces.begin(), table.traces.end(),
                          "chess member " + std::to_string(member) + ": " + what);
    };
    const std::string mayMove[] = {"player 0 may move", "player 1 may move"};
    table.Seat(kLeader, "ann", 1);
    table.Deliver();
    EXPECT_EQ(times(kLeader, mayMove[0]), 0) << "seat 2 is empty: the clicks do nothing";
    table.Seat(kBlack, "bob", 2);
    table.Deliver();
    table.Seat(kObserver, "cid", 3);
    table.Deliver();
    EXPECT_EQ(times(kLeader, mayMove[0]), 1);
    EXPECT_EQ(times(kBlack, mayMove[1]), 0);

    Play(Leader(), "f2", "f3");
    EXPECT_EQ(times(kLeader, "player 0 lifts f2"), 1);
    EXPECT_EQ(times(kLeader, mayMove[0]), 1);
    EXPECT_EQ(times(kBlack, mayMove[1]), 1);
    Play(Black(), "e7", "e5");
    EXPECT_EQ(times(kBlack, "player 1 lifts e7"), 1);
    EXPECT_EQ(times(kLeader, mayMove[0]), 2);
    PlayMoves({"g2g4", "d8h4"});
    Tick(2); // the fall has frames to go
    for (int32_t member : {kLeader, kBlack, kObserver}) {
        EXPECT_EQ(times(member, "game over, black wins"), 1) << member;
        EXPECT_EQ(times(member, "king fallen"), 0) << member;
    }
    for (int i = 0; i < 100 && times(kObserver, "king fallen") == 0; ++i)
        Tick();
    Tick(30);
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_EQ(times(m->id, "king fallen"), 1) << m->id;
        EXPECT_TRUE(m->Game().KingFallSprite()->IsActive()) << m->id << ": the king rocks where it lies";
    }
    // Each took the turn once more (white just before its mate was found), and none since.
    EXPECT_EQ(times(kLeader, mayMove[0]), 3);
    EXPECT_EQ(times(kBlack, mayMove[1]), 2);
}

} // namespace

namespace {

using namespace chesstable;
using namespace chesswire;

// The other records, each with its sender and address: a put-back by each player, a draw offer
// declined, a resignation.
TEST_F(ChessPlay, PutBacksDrawsAndResignationGoAsTheRecordsSay)
{
    SeatThree();
    struct Expected
    {
        int32_t sender;
        int32_t to;
        std::string bytes;
    };
    auto expectSent = [&](const std::vector<Expected>& expected) {
        const std::vector<Sent> sent = table.TakeSent();
        ASSERT_EQ(sent.size(), expected.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].senderId, expected[i].sender) << i;
            EXPECT_EQ(sent[i].toId, expected[i].to) << i;
            EXPECT_EQ(gametest::Hex(sent[i].bytes), gametest::Hex(expected[i].bytes)) << i;
        }
    };
    const int32_t group = Table::kTableId;
    Leader().Click(6, 4);
    Leader().Click(6, 4);
    table.Deliver();
    expectSent({{kLeader, group, Selection(SelectDispatch, 0, 6, 4, 11)},
                {kLeader, group, Selection(DeselectDispatch, 0, 6, 4, 11)}});
    PlayMoves({"e2e4"});
    table.TakeSent();
    Black().Click(1, 4);
    table.Deliver();
    table.TakeSent();
    Black().Click(1, 4);
    table.Deliver();
    expectSent({{kBlack, kLeader, Selection(DeselectRequest, 1, 1, 4, 12)},
                {kLeader, group, Selection(DeselectDispatch, 1, 1, 4, 12)}});
    Leader().Game().OnBoardCommand(CChessGame::kDrawCommand);
    table.Deliver();
    expectSent({{kLeader, group, PlayerRecord(DrawOffer, 0)}});
    Press(Black(), CChessGame::kDrawProposalDialog, IDCANCEL);
    table.Deliver();
    expectSent({{kBlack, kLeader, Message(DrawAnswerRequest, Words({1, 0}))},
                {kLeader, group, Message(DrawAnswerDispatch, Words({1, 0}))}});
    Black().Game().OnBoardCommand(CChessGame::kResignCommand);
    table.Deliver();
    expectSent({{kBlack, group, PlayerRecord(Resign, 1)}});
}

} // namespace
