// How a chess game ends and starts again between members: draw offers declined and accepted,
// resignation by each colour, new games, seat 2 leaving, and the running game for late members.

#include "tests/games/chess/board/ChessThreeTable.h"

namespace {

using namespace chesstable;
using namespace chesswire;

TEST_F(ChessPlay, ADeclinedDrawIsSeenOnlyByThePlayers)
{
    SeatThree();
    // A draw can be offered only while a game is in progress, so one move is played first. It is
    // then black's turn, which shows that the leader may offer out of turn.
    PlayMoves({"e2e4"});
    Leader().Game().OnBoardCommand(CChessGame::kDrawCommand);
    table.Deliver();
    EXPECT_TRUE(DialogOpen(Black(), CChessGame::kDrawProposalDialog));
    EXPECT_FALSE(DialogOpen(Leader(), CChessGame::kDrawProposalDialog));
    EXPECT_FALSE(DialogOpen(Observer(), CChessGame::kDrawProposalDialog));
    // The offer is dropped from the log so that the count below covers the answer alone.
    table.TakeSent();
    Press(Black(), CChessGame::kDrawProposalDialog, IDCANCEL);
    const std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The words are player 1 and 0 for a refusal. The answer is addressed to the leader and not to
    // the table, which is why the observer learns nothing of the offer or its refusal.
    EXPECT_EQ(sent[0].bytes, Message(DrawAnswerRequest, Words({1, 0})));
    EXPECT_EQ(sent[0].toId, kLeader);
    table.Deliver();
    EXPECT_TRUE(DialogOpen(Leader(), CChessGame::kDrawDeclinedDialog));
    EXPECT_FALSE(DialogOpen(Black(), CChessGame::kDrawDeclinedDialog));
    EXPECT_FALSE(DialogOpen(Observer(), CChessGame::kDrawDeclinedDialog));
    for (Member* m : {&Leader(), &Black(), &Observer()})
        EXPECT_TRUE(m->Game().InProgress()) << m->id;
}

TEST_F(ChessPlay, AnAcceptedDrawEndsTheGameEverywhereWithoutAWinner)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5"});
    // Here seat 2 offers and the leader answers, the other direction from the declined draw.
    Black().Game().OnBoardCommand(CChessGame::kDrawCommand);
    table.Deliver();
    ASSERT_TRUE(DialogOpen(Leader(), CChessGame::kDrawProposalDialog));
    EXPECT_FALSE(DialogOpen(Observer(), CChessGame::kDrawProposalDialog));
    table.TakeSent();
    Press(Leader(), CChessGame::kDrawProposalDialog, IDOK);
    table.Deliver();
    EXPECT_TRUE(DialogOpen(Black(), CChessGame::kDrawAcceptedDialog));
    EXPECT_TRUE(DialogOpen(Observer(), CChessGame::kGameDrawnDialog));
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        // The game is over, but no king falls, since a draw has no loser.
        EXPECT_FALSE(m->Game().InProgress()) << m->id;
        EXPECT_FALSE(m->Game().KingFallSprite()->IsActive()) << m->id;
        EXPECT_TRUE(Heard(m->id, "WAV_DRAW")) << m->id;
    }
    // The count has to be exactly one: the leader reports the end of the game to its service a
    // single time.
    EXPECT_EQ(std::count(Leader().service.begin(), Leader().service.end(), "5 1 2 0 0"), 1);
}

// One case per colour: who resigns, which dialog the observer gets, and the home row of the king
// that falls, 7 for white and 0 for black.
struct Resignation
{
    int32_t resigner;
    int observerDialog;
    int fallingKingRow;
};

class ChessResignation : public ChessPlay, public testing::WithParamInterface<Resignation>
{
};

TEST_P(ChessResignation, TheResignerEndsAtOnceAndTheOthersOnTheMessage)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5"});
    Member& resigner = table.At(GetParam().resigner);
    // At returns a reference to the same object as Leader(), so comparing the addresses tells
    // which player resigned, and the other one is the opponent.
    Member& other = &resigner == &Leader() ? Black() : Leader();
    resigner.Game().OnBoardCommand(CChessGame::kResignCommand);
    // Before any delivery the resigner's game is over and its king falls.
    EXPECT_FALSE(resigner.Game().InProgress());
    EXPECT_TRUE(resigner.Game().KingFallSprite()->IsActive());
    // The opponent knows nothing until the message arrives, so for a moment the two boards differ
    // in whether the game is running.
    EXPECT_TRUE(other.Game().InProgress());
    table.Deliver();
    EXPECT_TRUE(DialogOpen(other, CChessGame::kOpponentResignedDialog));
    EXPECT_TRUE(DialogOpen(Observer(), GetParam().observerDialog));
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_FALSE(m->Game().InProgress()) << m->id;
        // Only pawns have moved, so the king stood on its home square in column 4. Picture 0 there
        // means that the square has been cleared on this member's board.
        EXPECT_EQ(m->PictureAt(GetParam().fallingKingRow, 4), 0) << m->id;
        EXPECT_TRUE(Heard(m->id, "WAV_RESIGN")) << m->id;
    }
}

INSTANTIATE_TEST_SUITE_P(ByEachColour, ChessResignation,
                         testing::Values(Resignation{kLeader, CChessGame::kWhiteResignedDialog, 7},
                                         Resignation{kBlack, CChessGame::kBlackResignedDialog, 0}),
                         [](const testing::TestParamInfo<Resignation>& info) {
                             // The returned text becomes the end of the test's name, so it may
                             // hold only letters, digits and underscores and has to differ between
                             // the cases.
                             return info.param.resigner == kLeader ? "White" : "Black";
                         });

TEST_F(ChessPlay, TheLeadersNewGameRestartsEveryBoardAndOthersAreToldTheyMayNot)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5"});
    table.TakeSent();
    Black().Game().OnNewGame();
    // Seat 2's attempt stays local: it opens a notice at seat 2 and sends nothing.
    EXPECT_TRUE(table.TakeSent().empty());
    EXPECT_TRUE(DialogOpen(Black(), CChessGame::kRestartDialog));
    Leader().Game().OnNewGame();
    const std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Message(NewGameDispatch));
    EXPECT_EQ(sent[0].toId, Table::kTableId);
    table.Deliver();
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        // Square (4, 4) is e4 and (6, 4) is e2, so the pair shows that the pawn has gone back to
        // its start.
        EXPECT_EQ(m->Game().Model().Square(4, 4), kChessEmpty) << m->id;
        EXPECT_EQ(m->Game().Model().Square(6, 4), kChessWhitePawn) << m->id;
        EXPECT_EQ(m->Game().Turn(), 0) << m->id;
        // A restarted game is not yet in progress, although the leader's input is already open for
        // the first lift.
        EXPECT_FALSE(m->Game().InProgress()) << m->id;
    }
    EXPECT_TRUE(Leader().Game().InputFlag());
    // Different moves from the first game show that the boards take play again and stay equal.
    PlayMoves({"d2d4", "d7d5"});
    ExpectBoardsEqual();
}

TEST_F(ChessPlay, SeatTwoLeavingMidGameGivesTheLeaderANewGame)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5"});
    // Clearing the log here leaves only what the departure itself makes the leader report.
    Leader().service.clear();
    table.Leave(kBlack);
    table.Deliver();
    EXPECT_EQ(Leader().service, (std::vector<std::string>{"4 1 2"}));
    EXPECT_FALSE(Leader().Game().HasOpponent());
    for (Member* m : {&Leader(), &Observer()}) {
        EXPECT_EQ(m->Game().Model().Square(4, 4), kChessEmpty) << m->id;
        EXPECT_EQ(m->Game().Model().Square(6, 4), kChessWhitePawn) << m->id;
    }
    // Without an opponent the leader cannot move.
    table.TakeSent();
    // With an opponent this click on e2 would lift the pawn and send a message, so the empty log
    // shows that it was ignored.
    Leader().Click(6, 4);
    EXPECT_TRUE(table.TakeSent().empty());
}

TEST_F(ChessPlay, ALateObserverReceivesTheRunningGame)
{
    SeatThree();
    PlayMoves({"e2e4"});
    table.TakeSent();
    table.Seat(8, "dee", 4);
    table.Deliver();
    std::vector<Sent> states;
    // Seating a member sends other messages too, so the states are filtered out. There must be
    // exactly one, addressed to the newcomer alone, so the members already playing are not
    // overwritten.
    for (const Sent& s : table.TakeSent())
        if (s.Type() == StateDispatch)
            states.push_back(s);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].toId, 8);
    // Turn 1, the board row by row with the pawn on e4, the clock state after one move, no
    // clock running or set.
    std::vector<int32_t> expected{1, 6, 8, 10, 4, 2, 10, 8, 6};
    for (int i = 0; i < 8; ++i)
        expected.push_back(12);
    for (int i = 0; i < 16; ++i)
        expected.push_back(0);
    // This is row 4 with the pawn on e4. Row 6 below has the matching gap at e2.
    for (int i = 0; i < 8; ++i)
        expected.push_back(i == 4 ? 11 : 0);
    for (int i = 0; i < 8; ++i)
        expected.push_back(0);
    for (int i = 0; i < 8; ++i)
        expected.push_back(i == 4 ? 0 : 11);
    for (int32_t code : {5, 7, 9, 3, 1, 9, 7, 5})
        expected.push_back(code);
    // The third word is white's one move. The final -1 means no moves per period, as in a clock
    // setting.
    for (int32_t word : {0, 0, 1, 0, 0, 0, -1})
        expected.push_back(word);
    // One word for the turn, 64 for the squares and 7 for the clock make 72 words, or 288 bytes,
    // after a header of 8.
    ASSERT_EQ(states[0].bytes.size(), 8u + 288u);
    EXPECT_EQ(states[0].bytes, Message(StateDispatch, Words(expected)));
    Member& late = table.At(8);
    EXPECT_EQ(BoardOf(late), BoardOf(Leader()));
    EXPECT_EQ(late.Game().Turn(), 1);
    EXPECT_FALSE(DialogOpen(late, CChessGame::kClockDialog));
}

TEST_F(ChessPlay, SeatTwosStateRequestBeforeItsJoinStillGivesTheLeaderItsOpponent)
{
    table.Seat(kLeader, "ann", 1);
    table.Deliver();
    // Seat 2 is seated without its join being announced, so its state request reaches the leader
    // first. The request alone must not make it the opponent.
    table.Seat(kBlack, "bob", 2, /*announce=*/false);
    table.Deliver();
    EXPECT_FALSE(Leader().Game().HasOpponent());
    table.Announce(kBlack);
    // The join takes effect as soon as it is announced, with no delivery in between.
    EXPECT_TRUE(Leader().Game().HasOpponent());
    EXPECT_EQ(Leader().Game().OpponentId(), kBlack);
    table.Seat(kObserver, "cid", 3);
    table.Deliver();
    PlayMoves({"e2e4", "e7e5"});
    ExpectBoardsEqual();
    EXPECT_EQ(Observer().Game().Model().Square(3, 4), kChessBlackPawn);
}

} // namespace
