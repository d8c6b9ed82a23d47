/*
 * Delivers messages that the rules or the sender's role do not allow and checks that they have no
 * effect. Each case gets a new table brought to the same position, a snapshot of the three
 * members, one queued message and a second comparison. The relay in Table records what is sent, so
 * an answer or a forwarded copy would show up in the count. A separate test covers a type the play
 * does not know, which does have a visible effect: a notice.
 */
#include "tests/games/checkers/game/CheckersPlayTable.h"

#include "games/checkers/game/CheckersPlayIds.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace checkerstest;

// What a member's play holds.
auto Snapshot(const Member& m)
{
    // make_tuple copies the values, so a snapshot keeps the old board while the play goes on. The
    // view's log and the service notes are included, so even a sound, a dialog or a reported
    // result counts as a change.
    const CCheckersPlay& p = m.play;
    return std::make_tuple(p.Rules().Board(), p.Rules().Options(), p.CurrentSeat(), p.IsOwnTurn(), p.IsOver(),
                           p.IsStarted(), p.IsOpponentPresent(), p.Hand().code, p.Hand().row, p.Hand().column,
                           p.Hand().sequence, m.view.log, m.service);
}

// Messages nobody entitled sends, or with fields a correct control never writes, delivered while
// White holds the man from (5,0) in hand on his first turn: nothing changes at any member and
// nothing is sent on.
TEST(CheckersHostileMessagesTest, NothingChangesAtAnyMember)
{
    constexpr int32_t L = Table::kLeaderId, W = Table::kWhiteId, V = Table::kViewerId, G = Table::kGroupId;
    // White's man (5,0) may go to (4,1) only.
    const auto whiteMove = [](int32_t toRow, int32_t toColumn, int32_t end, int32_t kind) {
        // The fields are seat, from row and column, to row and column, piece code, end, kind, and
        // then row, column and code of a captured piece. End is 0 for a finished turn, 1 for a
        // sequence that goes on and 2 for the game's end; kind 1 is a plain step and 2 a capture.
        return Words({1, 5, 0, toRow, toColumn, 1, end, kind, 0, 0, 0});
    };
    // Each message is sender, receiver, type and payload. Those to L test what the leader accepts
    // as a request; those to G reach all three members, the sender too.
    const struct Case
    {
        const char* name;
        Sent sent;
    } cases[] = {
        {"a pick from the viewer", {V, L, MSG_PICK_REQUEST, Words({1, 5, 2, 1})}},
        {"a move from the viewer", {V, L, MSG_MOVE_REQUEST, whiteMove(4, 1, 0, 1)}},
        {"a move relayed by the viewer", {V, G, MSG_MOVE, whiteMove(4, 1, 0, 1)}},
        {"a pick relayed by White", {W, G, MSG_PICK, Words({1, 5, 2, 1})}},
        {"a turn from White", {W, G, MSG_TURN, Words({1})}},
        {"White moving two squares without a capture", {W, L, MSG_MOVE_REQUEST, whiteMove(3, 2, 0, 1)}},
        {"White moving another piece than the one in hand",
         {W, L, MSG_MOVE_REQUEST, Words({1, 5, 2, 4, 3, 1, 0, 1, 0, 0, 0})}},
        {"White claiming the sequence goes on", {W, L, MSG_MOVE_REQUEST, whiteMove(4, 1, 1, 1)}},
        {"White claiming the game's end", {W, L, MSG_MOVE_REQUEST, whiteMove(4, 1, 2, 1)}},
        {"White claiming a capture", {W, L, MSG_MOVE_REQUEST, Words({1, 5, 0, 4, 1, 1, 0, 2, 3, 2, 2})}},
        {"White moving backwards", {W, L, MSG_MOVE_REQUEST, whiteMove(6, 1, 0, 1)}},
        {"White moving as Black", {W, L, MSG_MOVE_REQUEST, Words({0, 5, 0, 4, 1, 1, 0, 1, 0, 0, 0})}},
        {"White picking a second piece", {W, L, MSG_PICK_REQUEST, Words({1, 5, 2, 1})}},
        {"White putting down a piece not in hand", {W, L, MSG_PUT_DOWN_REQUEST, Words({1, 5, 2, 1})}},
        {"White putting down with another code", {W, L, MSG_PUT_DOWN_REQUEST, Words({1, 5, 0, 3})}},
        {"a put-down off the board", {W, L, MSG_PUT_DOWN_REQUEST, Words({1, 9, 0, 1})}},
        {"a put-down of code 7", {W, L, MSG_PUT_DOWN_REQUEST, Words({1, 5, 0, 7})}},
        {"a move to a light square", {W, L, MSG_MOVE_REQUEST, whiteMove(4, 0, 0, 1)}},
        {"a move of kind 3", {W, L, MSG_MOVE_REQUEST, whiteMove(4, 1, 0, 3)}},
        {"White claiming to be blocked", {W, L, MSG_NO_MOVES_REQUEST, Words({1})}},
        {"White claiming Black is blocked", {W, L, MSG_NO_MOVES_REQUEST, Words({0})}},
        {"a rules message from White", {W, G, MSG_RULES, Words({1, 1, 1})}},
        {"a draw answer from the viewer", {V, G, MSG_DRAW_ANSWER, Words({0, 1})}},
        {"a draw answer request from the viewer", {V, L, MSG_DRAW_ANSWER_REQUEST, Words({1, 1})}},
        {"White accepting a draw nobody offered", {W, L, MSG_DRAW_ANSWER_REQUEST, Words({1, 1})}},
        {"the viewer offering a draw for Black", {V, G, MSG_DRAW_OFFER, Words({0})}},
        {"the viewer resigning for White", {V, G, MSG_RESIGN, Words({1})}},
        {"White resigning for Black", {W, G, MSG_RESIGN, Words({0})}},
        {"a resignation of seat 2", {L, G, MSG_RESIGN, Words({2})}},
        {"a pick of 15 bytes", {W, L, MSG_PICK_REQUEST, Shorter(Words({1, 5, 0, 1}))}},
        {"a move of 40 bytes", {W, L, MSG_MOVE_REQUEST, Words({1, 5, 0, 4, 1, 1, 0, 1, 0, 0})}},
        {"a turn of no bytes", {L, G, MSG_TURN, {}}},
        {"a draw answer of 4 bytes", {W, L, MSG_DRAW_ANSWER_REQUEST, Words({1})}},
        {"rules of 8 bytes", {L, G, MSG_RULES, Words({1, 1})}},
        {"a state of 271 bytes from the leader",
         {L, V, gamemsg::MSG_STATE_DISPATCH, std::vector<uint8_t>(271, 0)}},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps one message from influencing the next.
        Table table;
        table.SeatThree();
        // Black's move from (2,1) to (3,2) hands the turn to White. It also puts a black man, code
        // 2, on (3,2), the square named in the false capture.
        table.Leader().Click(2, 1);
        table.Leader().Click(3, 2);
        table.Deliver();
        table.White().Click(5, 0);
        table.Deliver();
        // Empties the record of the messages that set up the position, so that the count below
        // starts from zero.
        table.TakeSent();
        const auto leader = Snapshot(table.Leader());
        const auto white = Snapshot(table.White());
        const auto viewer = Snapshot(table.Viewer());

        table.Queue(c.sent);
        table.Deliver();
        // Queue records the message under test itself, so exactly one means that nobody relayed or
        // answered it.
        EXPECT_EQ(table.TakeSent().size(), 1u) << c.name;
        EXPECT_TRUE(Snapshot(table.Leader()) == leader) << c.name;
        EXPECT_TRUE(Snapshot(table.White()) == white) << c.name;
        EXPECT_TRUE(Snapshot(table.Viewer()) == viewer) << c.name;
    }
}

TEST(CheckersHostileMessagesTest, UnknownTypeShowsTheNotice)
{
    Table table;
    table.SeatThree();
    // 2014 is one above the resignation's 2013. It comes from the leader and goes to the group, so
    // neither sender nor route is the reason for the notice.
    table.Queue({Table::kLeaderId, Table::kGroupId, 2014, Words({0})});
    table.Deliver();
    EXPECT_EQ(table.White().view.log.back(), std::string("notice ") + checkers::kInvalidMessageText);
    EXPECT_EQ(table.Viewer().view.log.back(), std::string("notice ") + checkers::kInvalidMessageText);
}

} // namespace
