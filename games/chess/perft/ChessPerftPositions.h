#pragma once
// The standard perft positions with their published counts: depth 1 up to what the unit tests
// count, and the next depth, which the benchmark counts.

#include <cstdint>
#include <vector>

struct ChessPerftPosition
{
    const char* name;
    const char* fen;
    std::vector<uint64_t> counts; // depth 1 first
    uint64_t nextCount;           // at depth counts.size() + 1
};

inline const std::vector<ChessPerftPosition>& ChessPerftPositions()
{
    static const std::vector<ChessPerftPosition> positions = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {20, 400, 8902, 197281}, 4865609},
        {"Kiwipete",
         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
         {48, 2039, 97862},
         4085603},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238}, 674624},
        {"position 4",
         "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
         {6, 264, 9467},
         422333},
        {"position 4 mirrored",
         "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ -",
         {6, 264, 9467},
         422333},
        {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", {44, 1486, 62379}, 2103487},
        {"position 6",
         "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
         {46, 2079, 89890},
         3894594},
    };
    return positions;
}
