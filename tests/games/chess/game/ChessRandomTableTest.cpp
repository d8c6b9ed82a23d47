// Seeded random legal games through the table: each side's move chosen at random among its
// legal moves by its own control's rules, made by clicks at its board's squares. The leader
// relays every move of seat 2 (its rules check drops none) and the three boards are equal after
// every dispatch, until mate, a side without a legal move, or a ply cap.

#include "tests/games/chess/game/ChessThreeTable.h"

#include <random>

namespace {

using namespace chesstable;

struct Candidate
{
    int fromRow, fromColumn, toRow, toColumn;
    int32_t piece;
    int32_t target;
};

std::vector<Candidate> LegalMoves(CChessModel& model, ChessSide side)
{
    std::vector<Candidate> moves;
    for (int from = 0; from < 64; ++from) {
        const int32_t code = model.Square(from / 8, from % 8);
        if (!IsCodeOfSide(side, code))
            continue;
        for (int to = 0; to < 64; ++to)
            if (model.CanMove(side, AbsCode(code), from / 8, from % 8, to / 8, to % 8, false) &&
                !model.LeavesKingInCheck(side, from / 8, from % 8, to / 8, to % 8))
                moves.push_back(
                    {from / 8, from % 8, to / 8, to % 8, AbsCode(code), model.Square(to / 8, to % 8)});
    }
    return moves;
}

bool IsPawn(int32_t piece)
{
    return piece == kChessWhitePawn || piece == kChessBlackPawn;
}

bool IsSpecial(const Candidate& m)
{
    const bool king = m.piece == kChessWhiteKing || m.piece == kChessBlackKing;
    return (king && std::abs(m.toColumn - m.fromColumn) == 2) ||
           (IsPawn(m.piece) && m.fromColumn != m.toColumn && m.target == kChessEmpty) ||
           IsChessPromotionMove(m.piece, m.toRow);
}

// At random among the legal moves, weighted so that the special moves occur often: a castling,
// en-passant or promotion move is taken whenever one is legal, and half the other moves are
// pawn moves while there are any (pawns that advance meet en-passant chances and promote).
const Candidate& Choose(const std::vector<Candidate>& moves, std::mt19937& random)
{
    std::vector<const Candidate*> special, pawns;
    for (const Candidate& m : moves) {
        if (IsSpecial(m))
            special.push_back(&m);
        else if (IsPawn(m.piece))
            pawns.push_back(&m);
    }
    if (!special.empty())
        return *special[random() % special.size()];
    if (!pawns.empty() && random() % 2 == 0)
        return *pawns[random() % pawns.size()];
    return moves[random() % moves.size()];
}

struct Tally
{
    int castlings = 0;
    int enPassants = 0;
    int promotions = 0;
    int mates = 0;
    int plies = 0;
};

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
            const bool pawn = IsPawn(m.piece);
            tally.castlings += (m.piece == kChessWhiteKing || m.piece == kChessBlackKing) &&
                               std::abs(m.toColumn - m.fromColumn) == 2;
            tally.enPassants += pawn && m.fromColumn != m.toColumn && m.target == kChessEmpty;
            const bool promotion = IsChessPromotionMove(m.piece, m.toRow);
            tally.promotions += promotion;
            ++tally.plies;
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
    RecordProperty("plies", tally.plies);
    RecordProperty("castlings", tally.castlings);
    RecordProperty("en_passants", tally.enPassants);
    RecordProperty("promotions", tally.promotions);
    RecordProperty("mates", tally.mates);
}

} // namespace
