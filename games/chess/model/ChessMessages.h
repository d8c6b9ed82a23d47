#pragma once
// The chess control's game messages: their types, the size of each type's record, and the reader
// that takes a received payload's entries (32-bit little-endian integers) after checking them, so
// that no record of a peer reaches outside the board, a code table or the payload.
//
//     if (auto entries = ReadChessRecord(type, payload))   // checked, exactly the record's entries
//         UseSelection((*entries)[1], (*entries)[2], (*entries)[3]);

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace chessmsg {

inline constexpr uint32_t MSG_SELECT_REQUEST = 2000;
inline constexpr uint32_t MSG_SELECT_DISPATCH = 2001;
inline constexpr uint32_t MSG_DESELECT_REQUEST = 2002;
inline constexpr uint32_t MSG_DESELECT_DISPATCH = 2003;
inline constexpr uint32_t MSG_MOVE_REQUEST = 2004;
inline constexpr uint32_t MSG_MOVE_DISPATCH = 2005;
inline constexpr uint32_t MSG_TURN_DISPATCH = 2006;
inline constexpr uint32_t MSG_DRAW_OFFER = 2008;
inline constexpr uint32_t MSG_DRAW_ANSWER_DISPATCH = 2009;
inline constexpr uint32_t MSG_DRAW_ANSWER_REQUEST = 2011;
inline constexpr uint32_t MSG_RESIGN = 2012;
inline constexpr uint32_t MSG_CLOCK_SETTING = 2013;
inline constexpr uint32_t MSG_CLOCK_START = 2014;
inline constexpr uint32_t MSG_PROMOTION_DISPATCH = 2015;
inline constexpr uint32_t MSG_PROMOTION_REQUEST = 2016;
inline constexpr uint32_t MSG_CHECK = 2017;
inline constexpr uint32_t MSG_MATE = 2018;

// Entries of each record.
inline constexpr int kSelectionEntries = 4;
inline constexpr int kMoveRequestEntries = 9;
inline constexpr int kMoveDispatchEntries = 12;
inline constexpr int kPlayerEntries = 1;
inline constexpr int kDrawAnswerEntries = 2;
inline constexpr int kClockSettingEntries = 3;
inline constexpr int kPromotionEntries = 5;
inline constexpr int kStateEntries = 72;

// The move record's promotion flag (request) and clock state (dispatch).
inline constexpr int kMovePromotionFlag = 8;
inline constexpr int kMoveClockState = 8;
// The promotion record: 1 row, 2 column, 3 new code, 4 gives check.
inline constexpr int kPromotionCode = 3;
inline constexpr int kPromotionGivesCheck = 4;
// The state record: 0 turn, 1 + row × 8 + column the board, then the clock.
inline constexpr int kStateTurn = 0;
inline constexpr int kStateBoard = 1;
inline constexpr int kStateClockState = 65;
inline constexpr int kStateClockRunning = 69;
inline constexpr int kStateMinutes = 70;
inline constexpr int kStateMovesPerPeriod = 71;

// The clock's limits: minutes a player may have and the moves of a competition period.
inline constexpr int32_t kMostMinutes = 599;

} // namespace chessmsg

// The state record's type, beside the chess types (the framework's leader exchange).
inline constexpr uint32_t kChessStateType = 1010;

// Entries of a record for `type` (the state for kChessStateType), or nothing for a type the
// chess control does not use. MSG_CLOCK_START has none.
std::optional<int> ChessRecordEntries(uint32_t type);

// The payload's entries up to its type's record, when the payload is long enough and every
// entry lies in its range; else nothing. Longer payloads are read up to the record.
std::optional<std::vector<int32_t>> ReadChessRecord(uint32_t type, std::span<const uint8_t> payload);

// Entries as a payload: 32-bit little-endian integers.
std::vector<uint8_t> ChessRecordBytes(std::span<const int32_t> entries);

bool IsChessClockSetting(int32_t minutes, int32_t movesPerPeriod);
