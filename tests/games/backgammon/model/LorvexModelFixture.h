#pragma once
// Positions for the rules tests: a model of one side with the counts given location by location
// (every other location empty) and the dice set, the stacks filled with distinct identities.

#include "games/backgammon/model/CLorvexModel.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

struct LorvexPlacement
{
    int location;
    int32_t count;
};

inline CLorvexModel LorvexPosition(int side, std::initializer_list<LorvexPlacement> placements,
                                   int32_t die1 = 0, int32_t die2 = 0)
{
    CLorvexModel model(side);
    int32_t next[2] = {0, 0};
    for (const auto& p : placements) {
        const int owner = p.count < 0 ? 1 : 0;
        const int32_t sign = p.count < 0 ? -1 : 1;
        for (int32_t k = 1; k <= p.count * sign; ++k)
            model.Board().PlacePiece(p.location, k * sign, next[owner]++ % kLorvexPiecesPerSide, false,
                                     nullptr);
    }
    model.Dice().Show(die1, die2);
    model.RecomputeAllHome();
    return model;
}

// The counts of all 30 locations: an end position as the tables compare them.
using LorvexCounts = std::vector<int32_t>;

inline LorvexCounts CountsOf(const CLorvexModel& model)
{
    LorvexCounts counts;
    for (int location = 0; location < kLorvexLocations; ++location)
        counts.push_back(model.Board().Count(location));
    return counts;
}

inline LorvexCounts CountsFrom(std::initializer_list<LorvexPlacement> placements)
{
    LorvexCounts counts(kLorvexLocations, 0);
    for (const auto& p : placements)
        counts[size_t(p.location)] += p.count;
    return counts;
}

// Every allowed move of the local player in the model's position, as (from, to).
inline std::vector<std::pair<int, int>> LegalMoves(CLorvexModel& model)
{
    std::vector<std::pair<int, int>> moves;
    for (int from = 0; from < kLorvexBorneOff0; ++from) {
        if (!model.MaySelect(from))
            continue;
        for (int to = 0; to < kLorvexLocations; ++to) {
            int distance = 0;
            if (from != to && model.CanMove(from, to, distance) != kLorvexMoveRefused)
                moves.emplace_back(from, to);
        }
    }
    return moves;
}
