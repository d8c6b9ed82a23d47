/*
 * Turns received bytes into integer records and back. ReadChessRecord asks ChessRecordEntries for
 * the type's size, refuses a shorter payload, decodes that many entries and passes them to
 * IsChecked, which tests them by type. IsChecked and its helpers index the entries without looking
 * at the size, so the two switches must agree: a case in IsChecked may not read past the count
 * ChessRecordEntries gives. ChessRecordBytes writes the same layout without checking values.
 */
#include "games/chess/model/ChessMessages.h"

#include "games/chess/model/ChessCodes.h"

namespace {

using namespace chessmsg;

bool IsSquare(int32_t row, int32_t column)
{
    return IsOnBoard(row, column);
}

bool IsPlayer(int32_t player)
{
    return player == 0 || player == 1;
}

bool IsFlag(int32_t flag)
{
    return flag == 0 || flag == 1;
}

// A queen, rook, knight or bishop of the promoting player's colour (player 0 white).
bool IsPromotionCode(int32_t player, int32_t code)
{
    // White's codes are 3, 5, 7 and 9, black's 4, 6, 8 and 10, so a king, a pawn or a piece of the
    // other colour is refused.
    const int32_t colour = player == 0 ? 1 : 2;
    for (int choice = 1; choice <= 4; ++choice)
        if (code == 2 * choice + colour)
            return true;
    return false;
}

// The moving piece's code must be positive, so the negative code of a lifted piece is refused; the
// captured code may also be 0 for an empty target.
bool IsMoveChecked(const std::vector<int32_t>& e)
{
    return IsPlayer(e[0]) && IsSquare(e[1], e[2]) && IsSquare(e[3], e[4]) && IsValidPieceCode(e[5]) &&
           (e[6] == kChessEmpty || IsValidPieceCode(e[6])) && IsFlag(e[7]);
}

bool IsStateChecked(const std::vector<int32_t>& e)
{
    if (!IsPlayer(e[kStateTurn]) || !IsFlag(e[kStateClockRunning]) ||
        !IsChessClockSetting(e[kStateMinutes], e[kStateMovesPerPeriod]))
        return false;
    // Square 63 is entry 64, just before the clock's entries at 65. Negative codes pass, since the
    // board may hold a lifted piece.
    for (int square = 0; square < kChessSquares; ++square)
        if (!IsStorableCode(e[kStateBoard + square]))
            return false;
    return true;
}

bool IsChecked(uint32_t type, const std::vector<int32_t>& e)
{
    switch (type) {
    case MSG_SELECT_REQUEST:
    case MSG_SELECT_DISPATCH:
    case MSG_DESELECT_REQUEST:
    case MSG_DESELECT_DISPATCH:
        return IsPlayer(e[0]) && IsSquare(e[1], e[2]) && IsValidPieceCode(e[3]);
    case MSG_MOVE_REQUEST:
        return IsMoveChecked(e) && IsFlag(e[kMovePromotionFlag]);
    case MSG_MOVE_DISPATCH:
        return IsMoveChecked(e);
    case MSG_TURN_DISPATCH:
    case MSG_DRAW_OFFER:
    case MSG_RESIGN:
    case MSG_CHECK:
    case MSG_MATE:
        return IsPlayer(e[0]);
    case MSG_DRAW_ANSWER_DISPATCH:
    case MSG_DRAW_ANSWER_REQUEST:
        return IsPlayer(e[0]) && IsFlag(e[1]);
    case MSG_CLOCK_SETTING:
        return IsPlayer(e[0]) && IsChessClockSetting(e[1], e[2]);
    case MSG_PROMOTION_DISPATCH:
    case MSG_PROMOTION_REQUEST:
        return IsPlayer(e[0]) && IsSquare(e[1], e[2]) && IsPromotionCode(e[0], e[kPromotionCode]) &&
               IsFlag(e[kPromotionGivesCheck]);
    case kChessStateType:
        return IsStateChecked(e);
    // MSG_CLOCK_START comes here with no entries to test. A type added to ChessRecordEntries
    // without a case here would be accepted with its entries unchecked.
    default:
        return true;
    }
}

} // namespace

bool IsChessClockSetting(int32_t minutes, int32_t movesPerPeriod)
{
    return minutes >= 0 && minutes <= kMostMinutes &&
           (movesPerPeriod == 30 || movesPerPeriod == 40 || movesPerPeriod == -1);
}

std::optional<int> ChessRecordEntries(uint32_t type)
{
    switch (type) {
    case MSG_SELECT_REQUEST:
    case MSG_SELECT_DISPATCH:
    case MSG_DESELECT_REQUEST:
    case MSG_DESELECT_DISPATCH:
        return kSelectionEntries;
    case MSG_MOVE_REQUEST:
        return kMoveRequestEntries;
    case MSG_MOVE_DISPATCH:
        return kMoveDispatchEntries;
    case MSG_TURN_DISPATCH:
    case MSG_DRAW_OFFER:
    case MSG_RESIGN:
    case MSG_CHECK:
    case MSG_MATE:
        return kPlayerEntries;
    case MSG_DRAW_ANSWER_DISPATCH:
    case MSG_DRAW_ANSWER_REQUEST:
        return kDrawAnswerEntries;
    case MSG_CLOCK_SETTING:
        return kClockSettingEntries;
    case MSG_CLOCK_START:
        return 0;
    case MSG_PROMOTION_DISPATCH:
    case MSG_PROMOTION_REQUEST:
        return kPromotionEntries;
    case kChessStateType:
        return kStateEntries;
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<int32_t>> ReadChessRecord(uint32_t type, std::span<const uint8_t> payload)
{
    const std::optional<int> count = ChessRecordEntries(type);
    // A type with no entries passes even with an empty payload and yields an empty vector, which
    // differs from the nothing of a refusal.
    if (!count || payload.size() < size_t(*count) * 4)
        return std::nullopt;
    std::vector<int32_t> entries(static_cast<size_t>(*count));
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint8_t* p = payload.data() + i * 4;
        // Each byte is widened to unsigned before the shift, so the top byte may set bit 31; FF FF
        // FF FF becomes -1 whatever the host's byte order.
        entries[i] =
            int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }
    if (!IsChecked(type, entries))
        return std::nullopt;
    return entries;
}

std::vector<uint8_t> ChessRecordBytes(std::span<const int32_t> entries)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(entries.size() * 4);
    // Low byte first: 258 becomes 02 01 00 00, which ReadChessRecord turns back into 258.
    for (int32_t entry : entries)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(entry) >> shift));
    return bytes;
}
