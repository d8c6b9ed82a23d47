// Seeded random legal games through the table: each side's move chosen at random among its
// legal moves by its own control's rules, made by clicks at its board's squares. The leader
// relays every move of seat 2 (its rules check drops none) and the three boards are equal after
// every dispatch, until mate, a side without a legal move, or a ply cap.

#include "tests/games/chess/ChessRandomMoves.h"
#include "tests/games/chess/board/ChessThreeTable.h"

namespace {

using namespace chesstable;
using namespace chessrandom;

class ChessRandomTable : public ChessPlay
{
protected:
    void SetUp() override { table.visible = false; }

    // One game; false when a check failed.
    void PlayRandomGame(uint32_t seed, int plyCap, Tally& tally)
    {
        std::mt19937 random(seed);
        for (int ply = 0; ply < plyCap; ++ply) {
            Member& mover = Leader().Game().Turn() == 0 ? Leader() : Black();
            const ChessSide side = &mover == &Leader() ? ChessSide::White : ChessSide::Black;
            const std::vector<Candidate> moves = LegalMoves(mover.Game().Model(), side);
            if (moves.empty() || (!Leader().Game().InProgress() && ply > 0))
                return;
            const Candidate& m = Choose(moves, random);
            tally.Count(m);
            const bool promotion = IsChessPromotionMove(m.piece, m.toRow);
            mover.Click(m.fromRow, m.fromColumn);
            DeliverComparing();
            mover.Click(m.toRow, m.toColumn);
            DeliverComparing();
            if (promotion)
                Promote(mover, int(random() % 4) + 1);
            ASSERT_FALSE(HasFailure()) << "seed " << seed << " ply " << ply;
            if (!Leader().Game().InProgress()) {
                ++tally.mates;
                return;
            }
            // The move went through: the turn passed to the other player everywhere.
            const int next = &mover == &Leader() ? 1 : 0;
            for (Member* member : {&Leader(), &Black(), &Observer()})
                ASSERT_EQ(member->Game().Turn(), next)
                    << "seed " << seed << " ply " << ply << " at " << member->id;
        }
    }
};

TEST_F(ChessRandomTable, EverySeatTwoMoveIsRelayedAndTheBoardsStayEqual)
{
    SeatThree();
    // Quiet and without animations: this run reads the models only.
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        m->Game().OnBoardCommand(CChessGame::kSoundCommand);
        m->Game().OnBoardCommand(CChessGame::kVisualCommand);
    }
    Tally tally;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        PlayRandomGame(seed, 100, tally);
        if (HasFatalFailure())
            return;
        Leader().Game().OnNewGame();
        table.Deliver();
    }
    for (const std::string& line : table.traces)
        EXPECT_EQ(line.find("dropped"), std::string::npos) << line;
    // The seeds give each special move many times (castling and en passant near a hundred times).
    EXPECT_GE(tally.castlings, 50);
    EXPECT_GE(tally.enPassants, 50);
    EXPECT_GE(tally.promotions, 200);
    tally.Record();
}

} // namespace
