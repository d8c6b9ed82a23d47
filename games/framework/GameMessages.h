#pragma once
// The group's message types, the header's layout, and the debugger texts of the group's checks
// (the texts are read by the tools that watch the trace, so they stay exactly as written).

#include <cstdint>

namespace gamemsg {

// Header: game id, then type, each 32 bits in the machine's order; the payload follows.
inline constexpr uint32_t kHeaderSize = 8;
// The checked form's trailer: the checksum over header and payload.
inline constexpr uint32_t kChecksumSize = 4;

inline constexpr uint32_t MSG_NEW_GAME_REQUEST = 1003;
inline constexpr uint32_t MSG_NEW_GAME_DISPATCH = 1004;
inline constexpr uint32_t MSG_NEW_GAME_REJECT = 1005;
inline constexpr uint32_t MSG_STATE_REQUEST = 1009;
inline constexpr uint32_t MSG_STATE_DISPATCH = 1010;
inline constexpr uint32_t MSG_SERVICE_TEXT = 1100;

inline constexpr char kTooShortText[] = "Zero-length or too small opaque received.";
inline constexpr char kWrongGameIdText[] = "Wrong GameId.";
inline constexpr char kNewGameRequestNotLeaderText[] =
    "MSG_NEW_GAME_REQUEST: Wrong receiver Id - I am not a leader.";
inline constexpr char kNewGameDispatchNotLeaderText[] =
    "MSG_NEW_GAME_DISPATCH: Wrong Sender Id - not a leader.";
inline constexpr char kNewGameRejectNotLeaderText[] = "MSG_NEW_GAME_REJECT: Wrong Sender id - Not a leader.";
inline constexpr char kStateRequestNotLeaderText[] =
    "MSG_STATE_REQUEST: Wrong receiver Id - I am not a leader.";
inline constexpr char kStateDispatchNotLeaderText[] = "MSG_STATE_DISPATCH: Wrong sender Id - not a leader.";

// The module strings the framework reads.
inline constexpr unsigned kTypeNameString = 1;
inline constexpr unsigned kPropertyPageNameString = 2;
inline constexpr unsigned kPropertyPageCaptionString = 100;
inline constexpr unsigned kPropertyPageDialog = 100;
inline constexpr unsigned kGameNameString = 101;
inline constexpr unsigned kTableNameString = 102;
inline constexpr unsigned kSeatListString = 103;
inline constexpr unsigned kInfoString = 104;
inline constexpr unsigned kCanChangeSeatString = 105;
inline constexpr unsigned kCanSelectSeatString = 106;
inline constexpr unsigned kMinParticipantsString = 107;
inline constexpr unsigned kMaxParticipantsString = 108;
inline constexpr unsigned kCorruptedMessageString = 111;
inline constexpr char kTablePictureName[] = "IDG_GAMEGROUP";
inline constexpr char kPictureType[] = "GIFIMAGE";

} // namespace gamemsg
