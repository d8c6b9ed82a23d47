// The leader's saved game is a file on disk that anyone with access to the folder can change:
// the reader must take any bytes, and a file it accepts must restore into a game that plays on
// without reading outside the card, the dice or the seat tables.

#include "fuzz/DiceQuietSite.h"

#include "games/dice/model/CDiceTable.h"
#include "games/dice/model/DiceSavedGame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto game = ReadSavedGame(std::span(data, size));
    if (!game)
        return 0;
    DiceQuietSite site;
    CDiceTable table(site);
    table.Open({11, 11, 40, 1});
    table.MemberJoined(12, 2);
    table.BeginSavedGameQuestion();
    table.StateRequest(12, "member", 1);
    table.EndSavedGameQuestion(&*game);
    // The leader plays its own turns on, as far as the restored game gives it any.
    for (int turn = 0; turn < 2 * kDiceRounds; ++turn) {
        table.Roll();
        for (int row = 0; row < kDiceRows; ++row)
            if (table.ChooseCell(row))
                break;
        std::deque<DiceQuietSite::Sent> sent;
        sent.swap(site.sent);
        for (const DiceQuietSite::Sent& message : sent)
            if (message.toId == 40 || message.toId == 11)
                table.OnGameMessage(message.payload, message.type, 11);
    }
    table.NextPlayer();
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        table.IsInStep(seat);
    return 0;
}
