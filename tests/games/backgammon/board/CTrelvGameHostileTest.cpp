// Messages no member's control sends, delivered as the host would: requests from a viewer or out
// of turn, dispatches from seat 2, records outside the board or not matching the leader's board,
// a state of the wrong length, a stop request from a viewer and service texts from a non-leader
// or reaching past their end. Nothing changes at any member, and nothing opens a modal box.
#include "tests/games/backgammon/board/LorvexTableKit.h"

namespace lorvextable {
namespace {

using lorvexwire::Message;

struct Snapshot
{
    LorvexBoard board;
    int sideToMove;
    int selected;
    bool mayAct;
    int32_t die1;
    int32_t uses1;
    int32_t uses2;
    int32_t doubletState;
    LorvexStatistics statistics;

    bool operator==(const Snapshot& o) const
    {
        return board == o.board && sideToMove == o.sideToMove && selected == o.selected && mayAct == o.mayAct &&
               die1 == o.die1 && uses1 == o.uses1 && uses2 == o.uses2 && doubletState == o.doubletState &&
               statistics == o.statistics;
    }
};

Snapshot SnapshotOf(const CTrelvGame& game)
{
    const LorvexDice& dice = game.Model().Dice();
    return {game.Model().Board(), game.SideToMove(), game.Selected(),   game.MayAct(),
            dice.Die1(),          dice.Uses1(),      dice.Uses2(),      game.Model().DoubletState(),
            game.Statistics()};
}

class CTrelvGameHostileTest : public LorvexTableTest
{
};

TEST_F(CTrelvGameHostileTest, NothingChangesAtAnyMember)
{
    // Seat 2 to move, with a 3 and a 5 to play.
    PrepareSavedGame({{26, 14}, {2, 1}, {27, -15}}, 1, 3, 5, 1, 1);
    SeatThree();
    ASSERT_TRUE(Opponent().Rolled());
    // A plain entry of seat 2 with its 3 onto point 21: legal, as its own control would write it.
    const std::vector<int32_t> entry{1, 27, 21, -15, -1, 1, 24, 1, 14, 0, 1, 0, 1, 0, 0};
    auto with = [&entry](size_t word, int32_t value) {
        std::vector<int32_t> words = entry;
        words[word] = value;
        return words;
    };
    const std::string past(Message(1100, lorvexwire::Word(50) + "short"));
    struct Case
    {
        const char* what;
        int32_t from;
        int32_t to; // 40: the table
        std::string bytes;
    };
    const int32_t table = kTableId;
    const Case cases[] = {
        {"a viewer's select request", 7, 5, Message(kLorvexSelectRequest, std::vector<int32_t>{1, 27})},
        {"a viewer's move request", 7, 5, Message(kLorvexMoveRequest, entry)},
        {"a viewer's roll request", 7, 5, Message(kLorvexRollRequest, std::vector<int32_t>{1, 6, 6, 0})},
        {"a viewer's pass request", 7, 5, Message(kLorvexPassRequest, std::string())},
        {"a request for the side not to move", 6, 5, Message(kLorvexSelectRequest, std::vector<int32_t>{0, 26})},
        {"a dispatch from seat 2", 6, table, Message(kLorvexMoveDispatch, entry)},
        {"a turn dispatch from seat 2", 6, table, Message(kLorvexTurnDispatch, std::vector<int32_t>{0})},
        {"a roll dispatch from seat 2", 6, table, Message(kLorvexRollDispatch, std::vector<int32_t>{1, 6, 6, 0})},
        {"a move from location 31", 6, 5, Message(kLorvexMoveRequest, with(1, 31))},
        {"a count of 16", 6, 5, Message(kLorvexMoveRequest, with(3, -16))},
        {"identity 15", 6, 5, Message(kLorvexMoveRequest, with(8, 15))},
        {"a count the leader's board does not have", 6, 5, Message(kLorvexMoveRequest, with(3, -14))},
        {"a move the dice do not allow", 6, 5, Message(kLorvexMoveRequest, with(2, 22))},
        {"a piece the leader's board has elsewhere", 6, 5, Message(kLorvexMoveRequest, with(8, 3))},
        {"the uses left wrong", 6, 5, Message(kLorvexMoveRequest, with(13, 1))},
        {"a short move record", 6, 5, Message(kLorvexMoveRequest, std::vector<int32_t>{1, 27, 21})},
        {"a dispatch out of range from the leader", 5, table, Message(kLorvexMoveDispatch, with(2, 40))},
        {"a state with a bad n", 5, 7, Message(1010, std::vector<int32_t>(60, 1))},
        {"a stop request from the viewer", 7, 5, Message(kLorvexStopRequest, std::string())},
        {"a service text from seat 2", 6, table, Message(1100, lorvexwire::Word(2) + "hi")},
        {"a service text whose length passes its end", 5, table, past},
    };
    std::vector<Snapshot> before;
    for (size_t s = 0; s < 3; ++s)
        before.push_back(SnapshotOf(Seat(s).Game()));
    for (const Case& c : cases) {
        const size_t mark = sent.size();
        Deliver(c.from, c.to, c.bytes);
        Carry();
        for (size_t s = 0; s < 3; ++s) {
            EXPECT_TRUE(SnapshotOf(Seat(s).Game()) == before[s]) << c.what << " at member " << Seat(s).id;
            EXPECT_EQ(Seat(s).Game().ServiceTextDialog(), nullptr) << c.what;
        }
        EXPECT_EQ(sent.size(), mark) << c.what << ": nothing relayed";
    }
    // The opponent's own move still goes through.
    MoveBy(Seat(1), kLorvexStartTray1, 21);
    Settle();
    EXPECT_EQ(Viewer().Model().Board().Count(21), -1);
    ExpectAgree("after the hostile messages");
}

// Unknown types and a broken checksum give modeless notices; the message of a good type with a
// broken checksum is still applied.
TEST_F(CTrelvGameHostileTest, NoticesAreModeless)
{
    SeatThree();
    Deliver(5, kTableId, Message(1999, std::string()));
    Deliver(5, kTableId, Message(2012, std::string()));
    for (size_t s = 0; s < 3; ++s)
        EXPECT_EQ(Seat(s).Game().notices, std::vector<std::string>(2, "Invalid game message !"))
            << "member " << Seat(s).id;
    std::string select = Message(kLorvexSelectDispatch, std::vector<int32_t>{0, 26});
    select.back() ^= 1;
    Deliver(5, kTableId, select);
    EXPECT_EQ(Viewer().notices.back(), "Corrupted game message - possible cheating detected!");
    EXPECT_EQ(Viewer().Selected(), 26);
    // Every notice is a window of its own that leaves the table running.
    for (const auto& [text, dialog] : Viewer().OpenNotices())
        EXPECT_TRUE(IsWindowEnabled(Viewer().Board()->GetSafeHwnd())) << text;
}

} // namespace
} // namespace lorvextable
