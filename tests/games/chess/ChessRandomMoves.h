#pragma once
// Random legal chess moves for the tests' seeded games: every legal move of a side by the rules
// model's own queries, and a choice among them that makes the special moves frequent.

#include "games/chess/model/CChessModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace chessrandom {

struct Candidate
{
    int fromRow, fromColumn, toRow, toColumn;
    int32_t piece;
    int32_t target;
};

inline std::vector<Candidate> LegalMoves(CChessModel& model, ChessSide side)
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

inline bool IsPawn(int32_t piece)
{
    return piece == kChessWhitePawn || piece == kChessBlackPawn;
}

inline bool IsCastling(const Candidate& m)
{
    const bool king = m.piece == kChessWhiteKing || m.piece == kChessBlackKing;
    return king && std::abs(m.toColumn - m.fromColumn) == 2;
}

inline bool IsEnPassant(const Candidate& m)
{
    return IsPawn(m.piece) && m.fromColumn != m.toColumn && m.target == kChessEmpty;
}

inline bool IsSpecial(const Candidate& m)
{
    return IsCastling(m) || IsEnPassant(m) || IsChessPromotionMove(m.piece, m.toRow);
}

// At random among the legal moves, weighted so that the special moves occur often: a castling,
// en-passant or promotion move is taken whenever one is legal, and half the other moves are
// pawn moves while there are any (pawns that advance meet en-passant chances and promote).
inline const Candidate& Choose(const std::vector<Candidate>& moves, std::mt19937& random)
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

// The special moves a run made, and its plies and mates.
struct Tally
{
    int castlings = 0;
    int enPassants = 0;
    int promotions = 0;
    int mates = 0;
    int plies = 0;

    void Count(const Candidate& m)
    {
        castlings += IsCastling(m);
        enPassants += IsEnPassant(m);
        promotions += IsChessPromotionMove(m.piece, m.toRow);
        ++plies;
    }
    // The figures in the test's report.
    void Record() const
    {
        testing::Test::RecordProperty("plies", plies);
        testing::Test::RecordProperty("castlings", castlings);
        testing::Test::RecordProperty("en_passants", enPassants);
        testing::Test::RecordProperty("promotions", promotions);
        testing::Test::RecordProperty("mates", mates);
    }
};

} // namespace chessrandom
