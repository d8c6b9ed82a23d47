#include "tests/games/checkers/game/CheckersRandomPlay.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace checkerstest;

// The leader's relay of each of White's requests.
const std::map<uint32_t, uint32_t> kRelayOf = {
    {MSG_PICK_REQUEST, MSG_PICK},
    {MSG_PUT_DOWN_REQUEST, MSG_PUT_DOWN},
    {MSG_MOVE_REQUEST, MSG_MOVE},
    {MSG_NO_MOVES_REQUEST, MSG_NO_MOVES},
    {MSG_DRAW_ANSWER_REQUEST, MSG_DRAW_ANSWER},
};

// What the games showed across all seeds, so the test knows it met every kind of end and turn.
struct Seen
{
    bool doubleCapture = false;
    bool crowningCapture = false;
    bool twelfthCapture = false;
    bool blocked = false;
};

void CheckBatch(Table& table, const std::vector<Sent>& batch, Seen& seen)
{
    // Every request of White comes back from the leader to the group, unchanged.
    for (size_t i = 0; i < batch.size(); ++i) {
        const auto relay = kRelayOf.find(batch[i].type);
        if (relay == kRelayOf.end())
            continue;
        ASSERT_EQ(batch[i].senderId, Table::kWhiteId);
        const bool relayed = std::any_of(batch.begin() + i, batch.end(), [&](const Sent& s) {
            return s.senderId == Table::kLeaderId && s.toId == Table::kGroupId && s.type == relay->second &&
                   s.payload == batch[i].payload;
        });
        ASSERT_TRUE(relayed) << "request " << batch[i].type << " not relayed";
    }
    const bool turnSent =
        std::any_of(batch.begin(), batch.end(), [](const Sent& s) { return s.type == MSG_TURN; });
    for (const Sent& s : batch) {
        if (s.type == MSG_NO_MOVES)
            seen.blocked = true;
        if (s.type != MSG_MOVE)
            continue;
        const CheckersMove move = *ReadCheckersMove(s.payload);
        const bool crowned = !IsKing(move.piece) && move.toRow == CrowningRow(CheckersSide(move.seat));
        if (move.kind == kCheckersCapture && crowned)
            seen.crowningCapture = true;
        ASSERT_FALSE(crowned && move.end == kCheckersSequenceContinues);
        if (move.end == kCheckersSequenceContinues) {
            seen.doubleCapture = true;
            // No 2006 between the jumps, and the piece in hand again on its new square.
            ASSERT_FALSE(turnSent);
            for (const auto& m : table.Members())
                ASSERT_EQ(m->Rules().Cell(move.toRow, move.toColumn), -move.piece);
        }
        if (move.end == kCheckersGameOver) {
            seen.twelfthCapture = true;
            ASSERT_FALSE(turnSent);
            for (const auto& m : table.Members()) {
                ASSERT_TRUE(m->play.IsOver());
                ASSERT_TRUE(m->view.Saw("ended with fanfare"));
            }
        }
    }
}

// Seeded random legal games through the table under each option combination: the leader relays
// every action of White and drops none, and the three boards are equal after every delivery until
// the game ends or reaches the 500-ply cap.
TEST(CheckersRandomTableTest, RandomLegalGamesUnderEveryOptionCombination)
{
    constexpr int kPlyCap = 500;
    Seen seen;
    for (int combination = 0; combination < 8; ++combination)
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("options " + std::to_string(combination) + " seed " + std::to_string(seed));
            Table table;
            table.SeatThree();
            const CheckersOptions options{(combination & 1) != 0, (combination & 2) != 0,
                                          (combination & 4) != 0};
            table.Leader().play.ConfirmRules(options);
            table.Deliver();
            for (const auto& m : table.Members())
                ASSERT_EQ(m->Rules().Options(), options);
            table.TakeSent();
            std::mt19937 random(seed * 8 + combination);
            int plies = 0;
            while (plies < kPlyCap && RandomClick(table, random)) {
                table.Deliver();
                const std::vector<Sent> batch = table.TakeSent();
                ASSERT_NO_FATAL_FAILURE(CheckBatch(table, batch, seen));
                plies += int(std::count_if(batch.begin(), batch.end(),
                                           [](const Sent& s) { return s.type == MSG_MOVE; }));
                ASSERT_EQ(table.Leader().Rules().Board(), table.White().Rules().Board());
                ASSERT_EQ(table.Leader().Rules().Board(), table.Viewer().Rules().Board());
                ASSERT_EQ(table.traces, std::vector<std::string>{});
            }
            if (plies < kPlyCap) {
                // The game ended: every member knows, and the leader reported a winner.
                for (const auto& m : table.Members())
                    EXPECT_TRUE(m->play.IsOver());
                const auto& service = table.Leader().service;
                EXPECT_TRUE(service.back() == "result 1 0" || service.back() == "result 0 1")
                    << service.back();
            }
        }
    EXPECT_TRUE(seen.doubleCapture);
    EXPECT_TRUE(seen.crowningCapture);
    EXPECT_TRUE(seen.twelfthCapture);
    EXPECT_TRUE(seen.blocked);
}

} // namespace
