// Chess played by clicks at a table of real game hosts with the plug-in's controls: the leader
// waiting for seat 2, an opening with castling and en passant, a mate, promotions with and
// without visual effects, draws, resignations, and members leaving and arriving late. After
// every move or promotion dispatch each board shows the position the dispatches give.

#include "tests/games/chess/plugin/VeskTable.h"

#include "games/chess/model/ChessCodes.h"
#include "platform/base/Trace.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vesktable;
using namespace chesswire;

std::vector<Carried> OfType(const std::vector<Carried>& carried, int32_t type)
{
    std::vector<Carried> found;
    std::copy_if(carried.begin(), carried.end(), std::back_inserter(found),
                 [type](const Carried& c) { return c.Type() == type; });
    return found;
}

class VeskTableTest : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(table.failures, std::vector<std::string>{}); }

    VeskTable table;
};

TEST_F(VeskTableTest, TheLeaderLiftsNothingUntilSeatTwoHasAskedForTheState)
{
    table.Seat(kLeader, "ann", 1);
    table.TakeCarried();
    table.Click(kLeader, "e2");
    table.ClickDraw(kLeader);
    EXPECT_TRUE(table.TakeCarried().empty());

    // Seat 2's state request makes it the leader's opponent: the leader's lift goes to the table.
    table.Seat(kBlack, "bob", 2);
    std::vector<Carried> carried = table.TakeCarried();
    ASSERT_EQ(OfType(carried, StateRequest).size(), 1u);
    EXPECT_EQ(OfType(carried, StateRequest)[0].targetId, kLeader);
    // Draw is usable only once the game is under way.
    table.ClickDraw(kLeader);
    EXPECT_TRUE(OfType(table.TakeCarried(), DrawOffer).empty());
    table.Click(kLeader, "e2");
    carried = table.TakeCarried();
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].targetId, kTable);
    EXPECT_EQ(carried[0].bytes, Selection(SelectDispatch, 0, 6, 4, kChessWhitePawn));
    table.ClickDraw(kLeader);
    carried = table.TakeCarried();
    ASSERT_EQ(OfType(carried, DrawOffer).size(), 1u);
    EXPECT_EQ(OfType(carried, DrawOffer)[0].bytes, PlayerRecord(DrawOffer, 0));
}

TEST_F(VeskTableTest, AnOpeningWithCastlingAndEnPassantReachesEveryBoard)
{
    table.SeatThree();
    table.PlayMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1", "a7a6", "d2d4", "e5d4", "e4e5"});
    EXPECT_EQ(table.Position().Square(7, 6), kChessWhiteKing);
    EXPECT_EQ(table.Position().Square(7, 5), kChessWhiteRook);
    table.TakeCarried();
    // Seat 2's double step goes to the leader as a request and comes back as the dispatch.
    table.Play(kBlack, "d7", "d5");
    const std::vector<Carried> carried = table.TakeCarried();
    const std::vector<Carried> requests = OfType(carried, MoveRequest);
    const std::vector<Carried> dispatches = OfType(carried, MoveDispatch);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(dispatches.size(), 1u);
    EXPECT_EQ(requests[0].senderId, kBlack);
    EXPECT_EQ(requests[0].targetId, kLeader);
    EXPECT_EQ(dispatches[0].senderId, kLeader);
    const std::vector<int32_t> asked = requests[0].Entries(), relayed = dispatches[0].Entries();
    ASSERT_GE(relayed.size(), 8u);
    EXPECT_EQ(asked, (std::vector<int32_t>{1, 1, 3, 3, 3, kChessBlackPawn, 0, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(relayed.begin(), relayed.begin() + 8),
              (std::vector<int32_t>{1, 1, 3, 3, 3, kChessBlackPawn, 0, 0}));
    // 7.exd6 e.p.: the taken pawn leaves d5 on every board.
    table.Play(kLeader, "e5", "d6");
    EXPECT_EQ(table.Position().Square(2, 3), kChessWhitePawn);
    EXPECT_EQ(table.Position().Square(3, 3), kChessEmpty);
    EXPECT_EQ(OfType(table.TakeCarried(), MoveDispatch).size(), 1u);
    // Black moves on.
    table.Play(kBlack, "c6", "b4");
    EXPECT_EQ(table.Position().Square(4, 1), kChessBlackKnight);
}

TEST_F(VeskTableTest, FoolsMateIsAnsweredOnlyByTheMatedPlayerAndEndsTheGameEverywhere)
{
    std::vector<std::string> traces;
    win::trace::SetCallback([&traces](std::string_view line) {
        if (line.find(" moves ") != std::string_view::npos || line.find(" mates") != std::string_view::npos ||
            line.find("game over") != std::string_view::npos)
            traces.emplace_back(line);
    });
    table.SeatThree();
    table.PlayMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    win::trace::SetNone();
    // Each member's trace reads the game back: the moves, the mate and the end, in order.
    for (uint32_t id : {kLeader, kBlack, kObserver}) {
        const std::string head = "chess member " + std::to_string(id) + ": ";
        std::vector<std::string> own;
        for (const std::string& line : traces)
            if (line.starts_with(head))
                own.push_back(line.substr(head.size()));
        EXPECT_EQ(own, (std::vector<std::string>{"player 0 moves f2f3", "player 1 moves e7e5", "player 0 moves g2g4",
                                                 "player 1 moves d8h4", "player 1 mates", "game over, black wins"}))
            << id;
    }
    const std::vector<Carried> mates = OfType(table.TakeCarried(), Mate);
    ASSERT_EQ(mates.size(), 1u);
    EXPECT_EQ(mates[0].senderId, kLeader);
    EXPECT_EQ(mates[0].targetId, kTable);
    EXPECT_EQ(mates[0].bytes, PlayerRecord(Mate, 1));
    // The game is over at every member: no lift, no draw offer.
    for (uint32_t id : {kLeader, kBlack}) {
        table.Click(id, id == kLeader ? "a2" : "a7");
        table.ClickDraw(id);
    }
    EXPECT_TRUE(table.TakeCarried().empty());
    // The fallen white king in each member's window.
    table.Tick(40);
    for (uint32_t id : {kLeader, kBlack, kObserver}) {
        const std::string png = testing::TempDir() + "vesk_table_mate_" + std::to_string(id) + ".png";
        EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(table.Relay().BoardWindow(id), png))
            << png;
    }
}

// Visual effects on or off at every member.
class VeskPromotionTest : public VeskTableTest, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override { table.SeatThree(GetParam()); }
    // With visual effects on, the boards are compared once the animations have ended.
    void SettleAndCompare()
    {
        table.Tick(60);
        for (uint32_t id : {kLeader, kBlack, kObserver})
            EXPECT_EQ(table.BoardDiffers(id), "") << id;
    }
};

TEST_P(VeskPromotionTest, QuietlyAndByCaptureWithNoTurnBeforeTheNewPiece)
{
    table.PlayMoves({"h2h4", "g7g5", "h4g5", "f8g7", "g5g6", "g8f6", "g6h7", "h8g8"});
    table.TakeCarried();
    table.Play(kLeader, "h7", "h8");
    EXPECT_TRUE(OfType(table.TakeCarried(), TurnDispatch).empty());
    table.Promote(kLeader, 1);
    std::vector<Carried> carried = table.TakeCarried();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0].bytes, Message(PromotionDispatch, Words({0, 0, 7, kChessWhiteQueen, 0})));
    EXPECT_EQ(carried[1].bytes, PlayerRecord(TurnDispatch, 1));
    SettleAndCompare();

    // Black's a-pawn takes the rook on a1 and becomes a knight: a request to the leader first.
    table.PlayMoves({"g8h8", "d2d3", "a7a5", "e2e3", "a5a4", "b1c3", "a4a3", "c1d2", "a3b2", "d1e2"});
    table.TakeCarried();
    table.Play(kBlack, "b2", "a1");
    EXPECT_TRUE(OfType(table.TakeCarried(), TurnDispatch).empty());
    table.Promote(kBlack, 3);
    carried = table.TakeCarried();
    ASSERT_GE(carried.size(), 3u);
    EXPECT_EQ(carried[0].bytes, Message(PromotionRequest, Words({1, 7, 0, kChessBlackKnight, 0})));
    EXPECT_EQ(carried[0].targetId, kLeader);
    EXPECT_EQ(carried[1].bytes, Message(PromotionDispatch, Words({1, 7, 0, kChessBlackKnight, 0})));
    EXPECT_EQ(carried[2].bytes, PlayerRecord(TurnDispatch, 0));
    EXPECT_EQ(table.Position().Square(7, 0), kChessBlackKnight);
    SettleAndCompare();
}

INSTANTIATE_TEST_SUITE_P(VisualEffects, VeskPromotionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(VeskTableTest, ADeclinedDrawIsSeenOnlyByThePlayersAndAnAcceptedOneEndsTheGame)
{
    table.SeatThree();
    table.PlayMoves({"e2e4", "e7e5"});
    table.ClickDraw(kLeader);
    ASSERT_EQ(table.Dialogs(kBlack).size(), 1u);
    EXPECT_EQ(table.Dialogs(kBlack)[0].rfind("Draw proposal: ", 0), 0u);
    EXPECT_TRUE(table.Dialogs(kObserver).empty());
    ASSERT_TRUE(table.Answer(kBlack, "Draw proposal", 2));
    EXPECT_EQ(table.Dialogs(kLeader),
              std::vector<std::string>{"Draw Declined: The Draw Proposal was declined by \nyour apponent"});
    EXPECT_TRUE(table.Dialogs(kObserver).empty());
    table.Answer(kLeader, "Draw Declined", 1);
    // The game goes on; black offers, the leader accepts.
    table.PlayMoves({"g1f3"});
    table.ClickDraw(kBlack);
    ASSERT_TRUE(table.Answer(kLeader, "Draw proposal", 1));
    EXPECT_EQ(table.Dialogs(kBlack),
              std::vector<std::string>{"Draw Accepted: The Draw Proposal was accepted by \nyour apponent"});
    EXPECT_EQ(table.Dialogs(kObserver), std::vector<std::string>{"Draw Declined: The Game ended in Draw "});
    table.TakeCarried();
    table.Click(kBlack, "b8");
    EXPECT_TRUE(table.TakeCarried().empty());
}

TEST_F(VeskTableTest, EachColourResignsAndItsGameEndsAtOnce)
{
    struct Case
    {
        uint32_t resigning;
        uint32_t opponent;
        const char* observerText;
    };
    const Case cases[] = {{kLeader, kBlack, "Opponent resigned: The white player resigned"},
                          {kBlack, kLeader, "Opponent resigned: The black player resigned"}};
    table.SeatThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resigning);
        table.PlayMoves({"e2e4", "e7e5"});
        table.TakeCarried();
        table.ClickResign(c.resigning);
        const std::vector<Carried> resigns = OfType(table.TakeCarried(), Resign);
        ASSERT_EQ(resigns.size(), 1u);
        EXPECT_EQ(resigns[0].senderId, c.resigning);
        EXPECT_EQ(resigns[0].bytes, PlayerRecord(Resign, c.resigning == kLeader ? 0 : 1));
        EXPECT_EQ(table.Dialogs(c.opponent),
                  std::vector<std::string>{"Opponent resigned: Your Oppenent resigned"});
        EXPECT_EQ(table.Dialogs(kObserver), std::vector<std::string>{c.observerText});
        EXPECT_TRUE(table.Dialogs(c.resigning).empty());
        // Nobody moves any more.
        table.Click(kLeader, "d2");
        table.Click(kBlack, "d7");
        EXPECT_TRUE(table.TakeCarried().empty());
        for (uint32_t id : {c.opponent, kObserver})
            table.Answer(id, "Opponent resigned", 1);
        // Seat 2 leaving gives the next case a new game.
        table.Leave(kBlack);
        table.Seat(kBlack, "bob", 2);
        table.TakeCarried();
    }
}

TEST_F(VeskTableTest, SeatTwoLeavingRestartsAndALateObserverTakesTheRunningGame)
{
    table.SeatThree();
    table.PlayMoves({"e2e4", "c7c5"});
    table.TakeCarried();
    table.Leave(kBlack);
    std::vector<Carried> carried = table.TakeCarried();
    ASSERT_EQ(OfType(carried, NewGameDispatch).size(), 1u);
    EXPECT_EQ(OfType(carried, NewGameDispatch)[0].senderId, kLeader);
    for (uint32_t id : {kLeader, kObserver})
        EXPECT_EQ(table.BoardDiffers(id), "") << id;

    // A new opponent, 1.e4, and a member who arrives late takes the position from the state.
    table.Seat(kBlack, "dan", 2);
    table.Play(kLeader, "e2", "e4");
    table.TakeCarried();
    table.Leave(kObserver);
    table.Seat(kObserver, "eve", 3);
    carried = table.TakeCarried();
    const std::vector<Carried> states = OfType(carried, StateDispatch);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].senderId, kLeader);
    EXPECT_EQ(states[0].targetId, kObserver);
    EXPECT_EQ(states[0].bytes.size(), 8u + 288u);
    EXPECT_EQ(table.BoardDiffers(kObserver), "");
    // Black's answer reaches the late observer too.
    table.Play(kBlack, "e7", "e5");
}

} // namespace
