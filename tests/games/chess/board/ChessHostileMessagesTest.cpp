// Messages a member is not entitled to send, records too short or out of range, illegal moves of
// seat 2 and the unused types: none changes a board, a turn or a clock at any member, the leader
// relays none of them, and no notice blocks the program.

#include "tests/games/chess/board/ChessThreeTable.h"

namespace {

using namespace chesstable;
using namespace chesswire;

// One message to inject, with its claimed sender and its address. invalidNotice is set only for
// the two types that are expected to open a notice at each member.
struct Hostile
{
    const char* what;
    int32_t sender;
    bool toLeader; // else to the table
    std::string bytes;
    bool invalidNotice = false;
};

std::string Cut(const std::string& message, size_t bytes)
{
    // Cutting 4 bytes drops the last word, while cutting 1 leaves a length that is not a whole
    // number of words. The message must be at least as long as the cut: otherwise the subtraction
    // wraps around and substr returns it whole.
    return message.substr(0, message.size() - bytes);
}

// What a refused message must leave alone. The defaulted comparison covers every field, so a field
// added here is checked without further code. Of the two players' clocks only player 0's time and
// count are kept.
struct Snapshot
{
    std::array<int32_t, 64> board;
    int turn;
    bool inProgress;
    int32_t seconds0, moves0, minutes;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Member& m)
{
    const CChessGame::Clock& c = m.Game().GetClock();
    // The clock values are copied out of the reference, so a later change in the game does not
    // reach a snapshot already taken.
    return Snapshot{BoardOf(m), m.Game().Turn(), m.Game().InProgress(), c.seconds[0], c.moves[0], c.minutes};
}

// A Move gives the row and column left, the row and column reached, the piece and the captured
// piece. {1, 4, 3, 4, 12, 0, 0} is therefore e7-e5 with a black pawn. Many cases carry just this
// legal move, so that the sender, the player number, the address or the length is the only thing
// wrong. Others break one value: row 8 is past the last row 7, and 13 is past the highest piece
// code 12.
const std::vector<Hostile>& Cases()
{
    // After 1.e4, black to move: e7-e5 would be legal for seat 2.
    static const std::vector<Hostile> cases{
        {"an observer's lift dispatch", kObserver, false, Selection(SelectDispatch, 0, 6, 3, 11)},
        {"an observer's move request", kObserver, true, MoveRequestOf(1, Move{1, 4, 3, 4, 12, 0, 0}, 0)},
        {"seat 2's move dispatch", kBlack, false,
         MoveDispatchOf(1, Move{1, 4, 3, 4, 12, 0, 0}, {0, 0, 1, 1})},
        {"seat 2's request as player 0", kBlack, true, MoveRequestOf(0, Move{1, 4, 3, 4, 12, 0, 0}, 0)},
        {"seat 2 resigning for white", kBlack, false, PlayerRecord(Resign, 0)},
        {"an observer resigning", kObserver, false, PlayerRecord(Resign, 1)},
        {"an observer's draw offer", kObserver, false, PlayerRecord(DrawOffer, 0)},
        {"seat 2 declaring itself mated", kBlack, false, PlayerRecord(Mate, 1)},
        {"the leader declaring itself mated", kLeader, false, PlayerRecord(Mate, 0)},
        {"an observer declaring a mate", kObserver, false, PlayerRecord(Mate, 0)},
        {"an observer's check", kObserver, false, PlayerRecord(Check, 0)},
        {"seat 2's clock setting", kBlack, false, Message(ClockSetting, Words({1, 5, -1}))},
        {"seat 2's clock start", kBlack, false, Message(ClockStart)},
        {"seat 2's turn", kBlack, false, PlayerRecord(TurnDispatch, 1)},
        {"a short move request", kBlack, true, Cut(MoveRequestOf(1, Move{1, 4, 3, 4, 12, 0, 0}, 0), 4)},
        {"a short move dispatch", kLeader, false,
         Cut(MoveDispatchOf(0, Move{6, 3, 4, 3, 11, 0, 0}, {0, 0, 2, 0}), 4)},
        {"a short lift", kLeader, false, Cut(Selection(SelectDispatch, 0, 6, 3, 11), 1)},
        {"an empty turn", kLeader, false, Message(TurnDispatch)},
        {"a row beyond the board", kBlack, true, MoveRequestOf(1, Move{1, 4, 8, 4, 12, 0, 0}, 0)},
        {"a negative column", kLeader, false, Selection(SelectDispatch, 0, 6, -1, 11)},
        {"a code of 13", kLeader, false, MoveDispatchOf(0, Move{6, 3, 4, 3, 13, 0, 0}, {0, 0, 2, 0})},
        {"a captured code of -1", kLeader, false,
         MoveDispatchOf(0, Move{6, 3, 4, 3, 11, -1, 0}, {0, 0, 2, 0})},
        {"a promotion to a king", kLeader, false, Message(PromotionDispatch, Words({0, 0, 4, 1, 0}))},
        {"a promotion to the other colour", kLeader, false,
         Message(PromotionDispatch, Words({0, 0, 4, 4, 0}))},
        {"a clock of 600 minutes", kLeader, false, Message(ClockSetting, Words({0, 600, -1}))},
        {"35 moves per period", kLeader, false, Message(ClockSetting, Words({0, 90, 35}))},
        {"a short state", kLeader, false, Cut(Message(StateDispatch, Words(std::vector<int32_t>(72, 0))), 4)},
        {"seat 2's three steps", kBlack, true, MoveRequestOf(1, Move{1, 4, 4, 4, 12, 0, 0}, 0)},
        {"seat 2 moving a white pawn", kBlack, true, MoveRequestOf(1, Move{6, 3, 4, 3, 11, 0, 0}, 0)},
        {"seat 2 moving a piece not there", kBlack, true, MoveRequestOf(1, Move{3, 4, 4, 4, 12, 0, 0}, 0)},
        {"seat 2 hiding a promotion", kBlack, true, MoveRequestOf(1, Move{1, 4, 3, 4, 12, 0, 0}, 1)},
        {"seat 2 lifting a white piece", kBlack, true, Selection(SelectRequest, 1, 6, 3, 11)},
        {"seat 2 promoting without a pawn there", kBlack, true,
         Message(PromotionRequest, Words({1, 7, 0, 4, 0}))},
        {"type 2007", kLeader, false, PlayerRecord(2007, 0), true},
        {"type 2010", kLeader, false, PlayerRecord(2010, 0), true},
    };
    return cases;
}

TEST_F(ChessPlay, HostileMessagesChangeNothingAnywhere)
{
    SeatThree();
    // After this move the turn, the board and the move count all differ from their start values,
    // so a message that reset the game would show.
    PlayMoves({"e2e4"});
    for (const Hostile& c : Cases()) {
        SCOPED_TRACE(c.what);
        std::vector<Snapshot> before;
        // The snapshots are taken anew for each case, so a change is blamed on the message that
        // made it and not on those after it.
        for (Member* m : {&Leader(), &Black(), &Observer()})
            before.push_back(Take(*m));
        table.TakeSent();
        // Queue puts the bytes on the table under the given sender, without passing through that
        // member's own game, which would not have produced them.
        table.Queue(Sent{c.sender, c.toLeader ? kLeader : Table::kTableId, c.bytes});
        table.Deliver();
        // Only the injected message went: nothing relayed, nothing answered.
        EXPECT_EQ(table.TakeSent().size(), 1u);
        int i = 0;
        for (Member* m : {&Leader(), &Black(), &Observer()}) {
            // Both loops visit the members in the same order, which is what ties each snapshot to
            // its member.
            EXPECT_EQ(Take(*m), before[i++]) << m->id;
            EXPECT_EQ(m->Game().OpenNotices().count("Invalid game message !"), c.invalidNotice ? 1u : 0u)
                << m->id;
            // Nothing modal: the member's window still takes input.
            EXPECT_TRUE(IsWindowEnabled(m->window)) << m->id;
        }
        // The loop runs over a copy of the map, so it stays valid even if destroying a notice
        // removes its entry from the original. Closing them lets the next case start its count
        // from zero.
        for (Member* m : {&Leader(), &Black(), &Observer()})
            for (auto [text, notice] : std::map<std::string, CGameMessageDlg*>(m->Game().OpenNotices()))
                notice->DestroyWindow();
        Pump();
    }
    // The table plays on: seat 2's legal move still goes through.
    PlayMoves({"e7e5"});
    ExpectBoardsEqual();
    EXPECT_EQ(Leader().Game().Model().Square(3, 4), kChessBlackPawn);
}

TEST_F(ChessPlay, TheInvalidMessageNoticeOpensOnce)
{
    SeatThree();
    // All three messages wait in the queue and arrive in one delivery, while the first notice is
    // still open.
    for (int i = 0; i < 3; ++i)
        table.Queue(Sent{kLeader, Table::kTableId, PlayerRecord(2007, 0)});
    table.Deliver();
    // Open notices are kept by their text, so the repeated message finds its notice there and adds
    // no second one.
    EXPECT_EQ(Black().Game().OpenNotices().size(), 1u);
}

} // namespace
