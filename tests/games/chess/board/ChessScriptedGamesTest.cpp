// Whole games scripted through the table: an opening with castling and an en-passant capture,
// a mate, a check, promotions with and without visual effects.

#include "tests/games/chess/board/ChessThreeTable.h"

#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/present/ReferencePicture.h"

namespace {

using namespace chesstable;
using namespace chesswire;

TEST_F(ChessPlay, AnOpeningWithCastlingAndEnPassantKeepsTheThreeBoardsEqual)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"});
    // 4.O-O: the king's two steps move the rook too, at every member.
    Play(Leader(), "e1", "g1");
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_EQ(m->Game().Model().Square(7, 6), kChessWhiteKing) << m->id;
        EXPECT_EQ(m->Game().Model().Square(7, 5), kChessWhiteRook) << m->id;
        EXPECT_EQ(m->Game().Model().Square(7, 7), kChessEmpty) << m->id;
    }
    PlayMoves({"a7a6", "d2d4", "e5d4", "e4e5"});
    table.TakeSent();
    // Seat 2's double step: the leader's model takes it when the request arrives, its square
    // shows it only when the dispatch comes back.
    Black().Click(1, 3);
    table.Deliver();
    Black().Click(3, 3);
    ASSERT_TRUE(table.DeliverOne()); // the request, at the leader
    EXPECT_EQ(Leader().Game().Model().Square(3, 3), kChessBlackPawn);
    EXPECT_EQ(Leader().PictureAt(3, 3), 0);
    DeliverComparing();
    EXPECT_NE(Leader().PictureAt(3, 3), 0);
    // Seat 2 took only the clock state from its own dispatch: the leader's counts.
    EXPECT_EQ(Black().Game().GetClock().moves[0], 6);
    EXPECT_EQ(Black().Game().GetClock().moves[1], 6);
    // 7.exd6 e.p.: the taken pawn leaves d5 everywhere.
    Play(Leader(), "e5", "d6");
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_EQ(m->Game().Model().Square(2, 3), kChessWhitePawn) << m->id;
        EXPECT_EQ(m->Game().Model().Square(3, 3), kChessEmpty) << m->id;
    }
    EXPECT_EQ(Black().Game().Turn(), 1);
    EXPECT_TRUE(Black().Game().InputFlag());
}

TEST_F(ChessPlay, FoolsMateIsAnsweredOnlyByTheMatedPlayerAndEndsTheGameEverywhere)
{
    SeatThree();
    PlayMoves({"f2f3", "e7e5", "g2g4"});
    table.TakeSent();
    Play(Black(), "d8", "h4");
    // The leader's control answers the mating dispatch with 2018 naming the mover; nobody else.
    std::vector<Sent> mates;
    for (const Sent& s : table.TakeSent())
        if (s.Type() == Mate)
            mates.push_back(s);
    ASSERT_EQ(mates.size(), 1u);
    EXPECT_EQ(mates[0].senderId, kLeader);
    EXPECT_EQ(mates[0].toId, Table::kTableId);
    EXPECT_EQ(mates[0].bytes, PlayerRecord(Mate, 1));
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_FALSE(m->Game().InProgress()) << m->id;
        EXPECT_FALSE(m->Game().InputFlag()) << m->id;
        // The white king falls.
        ASSERT_TRUE(m->Game().KingFallSprite()->IsActive()) << m->id;
        EXPECT_EQ(m->PictureAt(7, 4), 0) << m->id;
        EXPECT_TRUE(Heard(m->id, "WAV_MATE")) << m->id;
    }
    // The result reaches the service once: player 1 won.
    EXPECT_EQ(std::count(Leader().service.begin(), Leader().service.end(), "5 1 2 0 1"), 1);
}

// The three members' windows after the mate, the white king fallen in each view.
TEST_F(ChessPlay, TheMatedBoardsAsEachMemberSeesThem)
{
    SeatThree();
    PlayMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    Tick(20);
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        const std::string name = "chess_mate_" + m->name + ".png";
        const std::string shot = testing::TempDir() + name;
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        const auto take = [&] {
            m->Board().UpdateWindow();
            return present::HeadlessPresenter::SaveWindowPng(m->window, shot);
        };
        ASSERT_TRUE(take());
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            // The fall has ended by now on an idle machine; a busy one paints its last frame a
            // few ticks later.
            for (int tick = 0; tick < 40 && !test::SamePicture(reference, shot); ++tick) {
                Tick();
                ASSERT_TRUE(take());
            }
            EXPECT_TRUE(test::SamePicture(reference, shot)) << name;
        }
    }
}

TEST_F(ChessPlay, ACheckFlashesTheCheckedKingAtEachMember)
{
    SeatThree();
    PlayMoves({"e2e4", "f7f6", "d1h5"});
    // 2017 from the checked player names the checking one; each member blinks black's king.
    bool checked = false;
    for (const Sent& s : table.TakeSent())
        if (s.Type() == Check) {
            checked = true;
            EXPECT_EQ(s.senderId, kBlack);
            EXPECT_EQ(s.bytes, PlayerRecord(Check, 0));
        }
    EXPECT_TRUE(checked);
    Tick(3);
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        EXPECT_EQ(m->PictureAt(0, 4), 0) << m->id; // black's king hidden on the first toggle
        EXPECT_NE(m->PictureAt(7, 4), 0) << m->id; // white's stays
        EXPECT_TRUE(Heard(m->id, "WAV_CHECK")) << m->id;
    }
    Tick(20);
    for (Member* m : {&Leader(), &Black(), &Observer()})
        EXPECT_NE(m->PictureAt(0, 4), 0) << m->id;
}

class ChessPromotion : public ChessPlay, public testing::WithParamInterface<bool>
{
protected:
    // Visual effects as the parameter says; white's h-pawn reaches h7 with h8 emptied, white to
    // move.
    void ReachWhitesPromotion()
    {
        SeatThree();
        if (!GetParam())
            for (Member* m : {&Leader(), &Black(), &Observer()})
                m->Game().OnBoardCommand(CChessGame::kVisualCommand);
        PlayMoves({"h2h4", "g7g5", "h4g5", "f8g7", "g5g6", "g8f6", "g6h7", "h8g8"});
        table.TakeSent();
    }
    // After white's queen on h8: black's a-pawn takes on b2, to promote by taking the rook on a1.
    void ReachBlacksPromotion()
    {
        PlayMoves({"g8h8", "d2d3", "a7a5", "e2e3", "a5a4", "b1c3", "a4a3", "c1d2", "a3b2", "d1e2"});
        table.TakeSent();
    }
};

// White promotes quietly, black by a capture; the new piece stands at every member and the turn
// passes after the promotion.
TEST_P(ChessPromotion, QuietlyAndByCaptureWithTheTurnAfterThePromotion)
{
    ReachWhitesPromotion();
    Play(Leader(), "h7", "h8");
    Promote(Leader(), 1);
    ReachBlacksPromotion();
    Play(Black(), "b2", "a1");
    Promote(Black(), 3);
    for (Member* m : {&Leader(), &Black(), &Observer()})
        EXPECT_EQ(m->Game().Model().Square(7, 0), kChessBlackKnight) << m->id;
    EXPECT_EQ(Leader().Game().Turn(), 0);
    EXPECT_TRUE(Leader().Game().InputFlag());
}

TEST_P(ChessPromotion, NoTurnIsDispatchedBeforeThePromotion)
{
    ReachWhitesPromotion();
    Play(Leader(), "h7", "h8");
    std::vector<Sent> sent = Dispatches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Type(), MoveDispatch);
    Promote(Leader(), 1);
    sent = Dispatches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, Message(PromotionDispatch, Words({0, 0, 7, 3, 0})));
    EXPECT_EQ(sent[1].bytes, PlayerRecord(TurnDispatch, 1));
    // The queen's picture at the far corner: list entry 4 x 3 - 3 + size 4 - 1 for white's view,
    // size 1 for black's.
    EXPECT_EQ(Observer().PictureAt(0, 7), 4 * 3 - 3 + 3);
    EXPECT_EQ(Black().PictureAt(0, 7), 4 * 3 - 3);
    // Seat 2's promotion by capture goes through the leader as 2016, relayed as 2015; the new
    // queen on a1 checks the king on e1 along the emptied rank, and white answers with 2017.
    ReachBlacksPromotion();
    Play(Black(), "b2", "a1");
    EXPECT_TRUE(OfType(table.TakeSent(), TurnDispatch).empty());
    Promote(Black(), 1);
    const std::vector<Sent> after = table.TakeSent();
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0].bytes, Message(PromotionRequest, Words({1, 7, 0, 4, 1})));
    EXPECT_EQ(after[0].toId, kLeader);
    EXPECT_EQ(after[1].bytes, Message(PromotionDispatch, Words({1, 7, 0, 4, 1})));
    EXPECT_EQ(after[2].bytes, PlayerRecord(TurnDispatch, 0));
    ASSERT_EQ(OfType(after, Check).size(), 1u);
    EXPECT_EQ(OfType(after, Check)[0].senderId, kLeader);
}

INSTANTIATE_TEST_SUITE_P(VisualEffects, ChessPromotion, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
