// The saved game is a file on disk that anyone with access to the folder can change: the reader
// must take any bytes, and a file it accepts must lay out on the board and play on with the rules
// of either side without reading or writing outside the locations, the stacks or the dice.

#include "games/backgammon/model/CLorvexModel.h"
#include "games/backgammon/model/LorvexSavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto game = ReadLorvexSavedGame(std::span(data, size));
    if (!game)
        return 0;
    if (WriteLorvexSavedGame(*game).size() > size)
        std::abort();
    for (const LorvexSavedGame& view : {*game, MirroredSavedGame(*game)})
        for (int side = 0; side < 2; ++side) {
            CLorvexModel model(side);
            SetBoardTo(model.Board(), view.position, nullptr);
            for (int location = 0; location < kLorvexLocations; ++location)
                if (model.Board().Count(location) != view.position.counts[size_t(location)])
                    std::abort();
            model.Dice().Set(view.die1, view.die2, view.uses1, view.uses2);
            model.SetDoubletState(view.doubletState);
            model.RecomputeAllHome();
            model.CanEnter();
            model.AnyLegalMove();
            for (int from = 0; from < kLorvexLocations; ++from)
                for (int to = 0; to < kLorvexLocations; ++to) {
                    int distance = 0;
                    if (!model.MaySelect(from) || model.CanMove(from, to, distance) == kLorvexMoveRefused)
                        continue;
                    CLorvexModel copy = model;
                    if (auto record = copy.MakeMove(from, to))
                        copy.StepAfterMove(*record);
                }
        }
    return 0;
}
