/*
 * Plays checkers at a table of three members, a leader playing Black, White and a viewer, and
 * compares both the messages sent and what each member ends up with. Clicks and calls on a member
 * queue messages, Deliver runs the queue until it is empty, and TakeSent returns what was sent and
 * clears the record. White's picks, moves and draw answers go to the leader as requests and come
 * back to the group as relays, while draw offers and resignations go to the group directly. The
 * tests cover turns, draws, resignations, a blocked side, late or leaving members and the rules
 * dialog.
 */
#include "tests/games/checkers/game/CheckersRandomPlay.h"

#include "games/checkers/game/CheckersPlayIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace checkerstest;

// One line per message: type, sender>receiver, then the payload bytes. "2006 11>40 01 00 00 00" is
// the leader, 11, telling group 40 that seat 1 has the turn; a message without payload ends after
// the receiver, as in "1004 11>40".
std::vector<std::string> Lines(const std::vector<Sent>& sent)
{
    std::vector<std::string> lines;
    for (const Sent& s : sent)
        lines.push_back(std::to_string(s.type) + " " + std::to_string(s.senderId) + ">" +
                        std::to_string(s.toId) + (s.payload.empty() ? "" : " " + Hex(s.payload)));
    return lines;
}

void ExpectBoardsEqual(Table& table)
{
    for (const auto& m : table.Members())
        EXPECT_EQ(m->Rules().Board(), table.Leader().Rules().Board()) << "member " << m->id;
}

// Starts each test with the three members seated, the state delivered and the record of sent
// messages empty, so the lines a test compares are its own.
class CheckersTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.SeatThree();
        table.TakeSent();
    }
    // Black's first move (2,1)→(3,2); White's turn.
    void BlackOpens()
    {
        // The second click already finds the piece in hand: the leader's own play takes the pick
        // at the click and does not wait for the delivery.
        table.Leader().Click(2, 1);
        table.Leader().Click(3, 2);
        table.Deliver();
        table.TakeSent();
    }

    Table table;
};

TEST_F(CheckersTableTest, SeatsAndTheStateForMembers)
{
    EXPECT_TRUE(table.Leader().play.IsLeader());
    EXPECT_EQ(table.Leader().play.OwnSeat(), CheckersSeat::Black);
    EXPECT_EQ(table.White().play.OwnSeat(), CheckersSeat::White);
    EXPECT_TRUE(table.White().play.IsWhiteView());
    EXPECT_EQ(table.Viewer().play.OwnSeat(), CheckersSeat::Viewer);
    EXPECT_FALSE(table.Viewer().play.IsPlayer());
    EXPECT_TRUE(table.Leader().play.IsOpponentPresent());
    EXPECT_TRUE(table.Leader().play.IsOwnTurn());
    EXPECT_FALSE(table.White().play.IsOwnTurn());
    for (const auto& m : table.Members())
        EXPECT_TRUE(m->play.AcceptsMessages()) << m->id;
    // These are the host's seats, 1 for Black and 2 for White, while the messages use 0 and 1. The
    // viewer in seat 3 is not reported to the service.
    EXPECT_EQ(table.Leader().service, (std::vector<std::string>{"open", "joined 1 11", "joined 2 12"}));
    ExpectBoardsEqual(table);
}

TEST_F(CheckersTableTest, PicksPutDownsAndMovesGoThroughTheLeader)
{
    // The leader's pick of the man on row 2, column 1 goes to the group at once.
    table.Leader().Click(2, 1);
    table.Deliver();
    EXPECT_EQ(Lines(table.TakeSent()),
              std::vector<std::string>{"2001 11>40 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00"});
    // The service hears of the start with the first pick, not when White sits down.
    EXPECT_EQ(table.Leader().service.back(), "started");
    // The piece stays on its square with its sign turned while it is in hand, on the leader's
    // board as on the others.
    for (const auto& m : table.Members())
        EXPECT_EQ(m->Rules().Cell(2, 1), -kCheckersBlackMan) << m->id;
    EXPECT_TRUE(table.White().view.Saw("sound WAV_LOCK"));
    // The first pick also makes draw and resign usable, for a player but not for the viewer.
    EXPECT_TRUE(table.White().view.Saw("usable 1"));
    EXPECT_FALSE(table.Viewer().view.Saw("usable 1"));

    // A second click on the piece in hand puts it back. The 2003 carries the same four fields as
    // the pick, and the cell becomes positive again.
    table.Leader().Click(2, 1);
    table.Deliver();
    EXPECT_EQ(Lines(table.TakeSent()),
              std::vector<std::string>{"2003 11>40 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00"});
    EXPECT_EQ(table.Viewer().Rules().Cell(2, 1), kCheckersBlackMan);
    EXPECT_TRUE(table.Viewer().view.Saw("sound WAV_UNLOCK"));

    table.Leader().Click(2, 1);
    table.Leader().Click(3, 2);
    table.Deliver();
    EXPECT_EQ(
        Lines(table.TakeSent()),
        (std::vector<std::string>{
            "2001 11>40 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00",
            "2005 11>40 00 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00 02 00 00 00 02 00 00 00 00 00 00 00 "
            "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
            "2006 11>40 01 00 00 00"}));
    EXPECT_TRUE(table.White().play.IsOwnTurn());
    // The 0 is the move's end field: the turn is over, with no further jump and no end of the
    // game.
    EXPECT_TRUE(table.White().view.Saw("move 0 received"));
    ExpectBoardsEqual(table);

    // White's pick and move go to the leader, who relays them to the group.
    table.White().Click(5, 0);
    table.Deliver();
    // The relay differs from the request in type, sender and receiver only; the payload is the
    // same.
    EXPECT_EQ(Lines(table.TakeSent()),
              (std::vector<std::string>{"2000 12>11 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00",
                                        "2001 11>40 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00"}));
    EXPECT_EQ(table.Viewer().Rules().Cell(5, 0), -kCheckersWhiteMan);
    table.White().Click(4, 1);
    table.Deliver();
    // Seat 1, from (5,0) to (4,1), piece 1, end 0, kind 1, nothing captured. One string serves for
    // both lines because the leader must pass the move on unchanged.
    const std::string record = "01 00 00 00 05 00 00 00 00 00 00 00 04 00 00 00 01 00 00 00 01 00 00 00 "
                               "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    EXPECT_EQ(
        Lines(table.TakeSent()),
        (std::vector<std::string>{"2004 12>11 " + record, "2005 11>40 " + record, "2006 11>40 00 00 00 00"}));
    EXPECT_TRUE(table.Leader().play.IsOwnTurn());
    EXPECT_TRUE(table.Leader().view.Saw("move 0 received"));
    ExpectBoardsEqual(table);

    // Clicks out of turn, on the opponent's pieces or light squares are ignored.
    table.White().Click(5, 2);
    // It is Black's turn now, so this click fails only because (5,2) holds a white man. The next
    // one fails because (2,2) is a light square: on dark ones row and column add up to an odd
    // number.
    table.Leader().Click(5, 2);
    table.Leader().Click(2, 2);
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());
}

// What a test clicking on a display waits for: each player's control traces when its clicks make
// a move (Black once White sits, White once Black moved, never the viewer) and each own pick.
TEST_F(CheckersTableTest, EachPlayerTracesWhenItMayMoveAndWhatItPicks)
{
    // Counts whole lines, so the text must match exactly. Table puts the lines starting with
    // "checkers member " into memberTraces.
    const auto times = [&](int32_t member, const std::string& what) {
        return std::count(table.memberTraces.begin(), table.memberTraces.end(),
                          "checkers member " + std::to_string(member) + ": " + what);
    };
    // This line dates from the seating in SetUp; the callback has been collecting since the table
    // was built.
    EXPECT_EQ(times(11, "seat 0 may move"), 1);
    EXPECT_EQ(times(12, "seat 1 may move"), 0);
    BlackOpens();
    EXPECT_EQ(times(11, "seat 0 picks 2,1"), 1);
    EXPECT_EQ(times(12, "seat 1 may move"), 1);
    table.White().Click(5, 0);
    table.White().Click(4, 1);
    table.Deliver();
    EXPECT_EQ(times(12, "seat 1 picks 5,0"), 1);
    EXPECT_EQ(times(11, "seat 0 may move"), 2);
    // White's count stays at 1, since his own move gives the turn to Black and not back to him.
    EXPECT_EQ(times(12, "seat 1 may move"), 1);
    for (const std::string& line : table.memberTraces) {
        if (line.starts_with("checkers member 13: ")) {
            EXPECT_TRUE(line.find(" may move") == std::string::npos && line.find(" picks ") == std::string::npos)
                << line;
        }
    }
}

TEST_F(CheckersTableTest, DrawDeclinedThenAccepted)
{
    table.Leader().play.OfferDraw(); // before the first pick: nothing
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());
    BlackOpens();

    // White is to move here, so an offer does not depend on having the turn.
    table.Leader().play.OfferDraw();
    table.Deliver();
    EXPECT_TRUE(table.White().view.Saw("dialog 203"));
    EXPECT_FALSE(table.Viewer().view.Saw("dialog 203"));
    table.White().play.AnswerDraw(false);
    table.Deliver();
    // The two fields of 2012 and 2011 are the answering seat and the answer: seat 1, 0 for no. The
    // leader repeats White's request to the group.
    EXPECT_EQ(Lines(table.TakeSent()),
              (std::vector<std::string>{"2010 11>40 00 00 00 00", "2012 12>11 01 00 00 00 00 00 00 00",
                                        "2011 11>40 01 00 00 00 00 00 00 00"}));
    EXPECT_TRUE(table.Leader().view.Saw("dialog 205"));
    EXPECT_FALSE(table.Leader().play.IsOver());

    table.White().play.OfferDraw();
    table.Deliver();
    EXPECT_TRUE(table.Leader().view.Saw("dialog 203"));
    table.Leader().play.AnswerDraw(true);
    table.Deliver();
    // White's offer goes straight to the group, unlike his answer above. The leader's own answer
    // needs no request and goes out as 2011 at once, with seat 0 and 1 for yes.
    EXPECT_EQ(Lines(table.TakeSent()),
              (std::vector<std::string>{"2010 12>40 01 00 00 00", "2011 11>40 00 00 00 00 01 00 00 00"}));
    EXPECT_TRUE(table.White().view.Saw("sound WAV_DRAW"));
    EXPECT_TRUE(table.White().view.Saw("dialog 206"));
    EXPECT_TRUE(table.Viewer().view.Saw("dialog 209"));
    // A draw ends the game for the viewer too, but without the fanfare that a win brings.
    for (const auto& m : table.Members()) {
        EXPECT_TRUE(m->play.IsOver()) << m->id;
        EXPECT_TRUE(m->view.Saw("ended")) << m->id;
        EXPECT_FALSE(m->view.Saw("ended with fanfare")) << m->id;
    }
    // Exactly one result is reported, with 0 for both colours because nobody won.
    EXPECT_EQ(std::count(table.Leader().service.begin(), table.Leader().service.end(), "result 0 0"), 1);

    // An answer with no open offer does nothing.
    table.White().play.AnswerDraw(true);
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());
}

TEST_F(CheckersTableTest, ResignationByEachColour)
{
    // The payload in sent is the seat that resigns, and result lists Black before White: when seat
    // 0 resigns, White wins and the line is "result 0 1".
    struct Case
    {
        int32_t resigner;
        int32_t other;
        const char* sent;
        const char* viewerDialog;
        const char* result;
    };
    const Case cases[] = {
        {Table::kLeaderId, Table::kWhiteId, "2013 11>40 00 00 00 00", "dialog 211", "result 0 1"},
        {Table::kWhiteId, Table::kLeaderId, "2013 12>40 01 00 00 00", "dialog 210", "result 1 0"},
    };
    for (const Case& c : cases) {
        // A resignation ends the game, so each colour needs a table of its own.
        Table fresh;
        fresh.SeatThree();
        fresh.At(c.resigner).play.Resign(); // before the first pick: nothing
        fresh.Deliver();
        // One pick is enough for the game to count as started; no move has to be made before
        // resigning.
        fresh.Leader().Click(2, 1);
        fresh.Deliver();
        fresh.TakeSent();
        fresh.At(c.resigner).play.Resign();
        fresh.Deliver();
        // A single line, for White too: the resignation goes to the group directly and the leader
        // does not repeat it.
        EXPECT_EQ(Lines(fresh.TakeSent()), std::vector<std::string>{c.sent});
        EXPECT_TRUE(fresh.At(c.other).view.Saw("dialog 208")) << c.resigner;
        EXPECT_TRUE(fresh.Viewer().view.Saw(c.viewerDialog)) << c.resigner;
        for (const auto& m : fresh.Members()) {
            EXPECT_TRUE(m->view.Saw("sound WAV_RESIGN")) << m->id;
            EXPECT_TRUE(m->view.Saw("ended with fanfare")) << m->id;
            EXPECT_TRUE(m->play.IsOver()) << m->id;
        }
        EXPECT_EQ(fresh.Leader().service.back(), c.result) << c.resigner;
    }
}

// The seeded game of the random player under no options in which White ends blocked.
TEST_F(CheckersTableTest, BlockedWhiteLoses)
{
    // The seed only leads to a blocked White as long as RandomClick draws its numbers in the same
    // order and the legal turns are listed in the same order. A change to either calls for a new
    // seed.
    std::mt19937 random(1424);
    while (RandomClick(table, random))
        table.Deliver();
    const std::vector<std::string> lines = Lines(table.TakeSent());
    // Stops the test here if fewer than two messages were sent; otherwise the index size - 2 below
    // would lie outside the vector.
    ASSERT_GE(lines.size(), 2u);
    // White's own play notices that he cannot move and tells the leader with 2008; the leader
    // announces it to the group as 2007 with the blocked seat, 1.
    EXPECT_EQ(lines[lines.size() - 2], "2008 12>11 01 00 00 00");
    EXPECT_EQ(lines.back(), "2007 11>40 01 00 00 00");
    EXPECT_FALSE(table.White().Rules().CanAnyMove(CheckersSide::White));
    for (const auto& m : table.Members()) {
        EXPECT_TRUE(m->play.IsOver()) << m->id;
        EXPECT_TRUE(m->view.Saw("ended with fanfare")) << m->id;
    }
    EXPECT_EQ(table.Leader().service.back(), "result 1 0");
}

TEST_F(CheckersTableTest, WhiteLeavingStartsANewGame)
{
    BlackOpens();
    // White leaves with a piece in hand, so the new game has to clear that as well as the move
    // Black has made.
    table.White().Click(5, 0);
    table.Deliver();
    table.Leave(Table::kWhiteId);
    table.Deliver();
    // The first two lines belong to White's pick. His leaving adds only 1004, the new game, sent
    // by the leader to the group.
    EXPECT_EQ(Lines(table.TakeSent()),
              (std::vector<std::string>{"2000 12>11 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00",
                                        "2001 11>40 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00",
                                        "1004 11>40"}));
    EXPECT_EQ(table.Leader().service.back(), "end 2");
    EXPECT_FALSE(table.Leader().play.IsOpponentPresent());
    CCheckersRules initial;
    initial.SetInitialPosition();
    EXPECT_EQ(table.Leader().Rules().Board(), initial.Board());
    EXPECT_EQ(table.Viewer().Rules().Board(), initial.Board());
    // No piece can be picked up before an opponent is there.
    table.Leader().Click(2, 1);
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());

    // A new White's state request makes the opponent present again.
    table.Seat(Table::kWhiteId, 2);
    // Seating White queues his state request; the leader sees it, and answers it, only during this
    // delivery.
    table.Deliver();
    EXPECT_TRUE(table.Leader().play.IsOpponentPresent());
    table.Leader().Click(2, 1);
    table.Deliver();
    // Only the last line is compared because the state request and its answer come before the
    // pick.
    EXPECT_EQ(Lines(table.TakeSent()).back(), "2001 11>40 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00");

    // Only the leader restarts a game.
    table.Viewer().play.RequestNewGame();
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());
    EXPECT_TRUE(table.Viewer().view.Saw("dialog 212"));
}

TEST(CheckersLateMembersTest, ViewerTakesTheBoardWhiteTheTurnAndOptions)
{
    Table table;
    // Members are seated one at a time here, not through SeatThree, so that each meets a table
    // that is already in use.
    Member& leader = table.Seat(Table::kLeaderId, 1);
    // The leader gets the editable dialog as soon as his table starts. The digits are men stepping
    // backwards, men capturing backwards and flying kings, all off at first.
    EXPECT_EQ(leader.view.log.back(), "rules 000 editable");
    leader.play.ConfirmRules({false, false, true});
    table.Deliver();
    table.Seat(Table::kWhiteId, 2);
    table.Deliver();
    EXPECT_EQ(table.White().Rules().Options(), (CheckersOptions{false, false, true}));
    // White was not there when the rules were confirmed; he learns them from the state he asks for
    // on sitting down.
    EXPECT_TRUE(table.White().view.Saw("rules 001 read-only"));
    leader.Click(2, 3);
    leader.Click(3, 4);
    table.Deliver();
    // White's man is left in hand on purpose, so that the viewer joins in the middle of a turn.
    table.White().Click(5, 2);
    table.Deliver();
    table.TakeSent();

    table.Seat(Table::kViewerId, 4);
    table.Deliver();
    const std::vector<Sent> sent = table.TakeSent();
    // The two messages are the viewer's request and the leader's state; neither player sends
    // anything else when a viewer joins.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].type, gamemsg::MSG_STATE_DISPATCH);
    EXPECT_EQ(sent[1].payload.size(), 275u);
    EXPECT_EQ(table.Viewer().Rules().Board(), leader.Rules().Board());
    // The turned sign travels with the board, so a late viewer also sees which piece is in hand.
    EXPECT_EQ(table.Viewer().Rules().Cell(5, 2), -kCheckersWhiteMan);
    EXPECT_EQ(table.Viewer().play.CurrentSeat(), 1);
    EXPECT_TRUE(table.Viewer().view.Saw("rules 001 read-only"));
}

TEST(CheckersLateMembersTest, StateRequestBeforeTheSeatIsKnown)
{
    Table table;
    Member& leader = table.Seat(Table::kLeaderId, 1);
    // The request comes from an id whose seat the leader does not know yet. It is not lost: the
    // opponent counts as present once that id turns out to hold seat 2.
    leader.play.OnStateRequest(Table::kWhiteId);
    EXPECT_FALSE(leader.play.IsOpponentPresent());
    // Mind the order: OnMemberEnumerated takes the seat first, OnMemberJoined below takes the id
    // first. A member in seat 3 does not make the opponent present.
    leader.play.OnMemberEnumerated(3, Table::kViewerId);
    EXPECT_FALSE(leader.play.IsOpponentPresent());
    leader.play.OnMemberJoined(Table::kWhiteId, 2);
    EXPECT_TRUE(leader.play.IsOpponentPresent());
}

TEST_F(CheckersTableTest, RulesDialogEditableForTheLeaderBeforeTheFirstPick)
{
    table.Leader().play.OpenRulesDialog();
    EXPECT_EQ(table.Leader().view.log.back(), "rules 000 editable");
    table.White().play.OpenRulesDialog();
    EXPECT_EQ(table.White().view.log.back(), "rules 000 read-only");
    table.Leader().play.ConfirmRules({true, false, true});
    table.Deliver();
    // Each option is sent as a four-byte number, so {true, false, true} becomes 1, 0, 1.
    EXPECT_EQ(Lines(table.TakeSent()),
              std::vector<std::string>{"2009 11>40 01 00 00 00 00 00 00 00 01 00 00 00"});
    EXPECT_EQ(table.White().view.log.back(), "rules 101 read-only");
    EXPECT_EQ(table.Viewer().view.log.back(), "rules 101 read-only");
    EXPECT_EQ(table.Viewer().Rules().Options(), (CheckersOptions{true, false, true}));

    // The first pick fixes the rules for the game. From then on the leader's dialog is read-only
    // too, and confirming other options neither sends anything nor changes his own.
    table.Leader().Click(2, 1);
    table.Deliver();
    table.TakeSent();
    table.Leader().play.OpenRulesDialog();
    EXPECT_EQ(table.Leader().view.log.back(), "rules 101 read-only");
    table.Leader().play.ConfirmRules({});
    table.Deliver();
    EXPECT_TRUE(table.TakeSent().empty());
    EXPECT_EQ(table.Leader().Rules().Options(), (CheckersOptions{true, false, true}));
}

} // namespace
