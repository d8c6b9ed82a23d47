// The chess model under peers' records: a state record's 64 squares, then move records, applied
// as they come (receivers do not check moves), with the rule queries after each. Nothing may
// read or write outside the board, whatever the squares and codes.

#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessQuietDisplay.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ChessQuietDisplay display;
    CChessModel model(&display, /*whiteSide=*/(data[0] & 1) != 0);
    model.SetInitialPosition();
    std::vector<int32_t> entries((size - 1) / 4);
    if (!entries.empty())
        std::memcpy(entries.data(), data + 1, entries.size() * 4);
    size_t at = 0;
    // A state record's board when the input asks for one: entries 1 to 64.
    if (data[0] & 2) {
        for (int i = 0; i < kChessSquares && at < entries.size(); ++i, ++at)
            model.SetSquare(i / kChessColumns, i % kChessColumns, entries[at], true);
    }
    constexpr size_t kMoveRequestEntries = 9;
    for (; at + kMoveRequestEntries <= entries.size(); at += kMoveRequestEntries) {
        std::span<const int32_t> record(entries.data() + at, kMoveRequestEntries);
        if (std::optional<ChessMove> move = ReadChessMoveRecord(record)) {
            if (record[kChessMoveGivesCheck] & 1)
                model.LiftPiece(move->fromRow, move->fromColumn, move->piece);
            model.ApplyMove(*move, /*display=*/(record[kChessMoveGivesCheck] & 2) != 0, /*inputFlag=*/true);
        }
        for (ChessSide side : {ChessSide::White, ChessSide::Black}) {
            model.GivesCheck(side);
            model.HasLegalMove(side);
        }
    }
    return 0;
}
