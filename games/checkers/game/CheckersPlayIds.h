#pragma once
// The checkers control's dialog ids, sound names and notice texts, as its resources name them.

namespace checkers {

// Message dialogs (framework message dialogs, one of each open at a time).
inline constexpr int kDrawProposalDialog = 203;
inline constexpr int kRulesDialog = 204;
inline constexpr int kDrawDeclinedDialog = 205;
inline constexpr int kDrawAcceptedDialog = 206;
inline constexpr int kOpponentResignedDialog = 208;
inline constexpr int kGameDrawnDialog = 209;
inline constexpr int kWhiteResignedDialog = 210;
inline constexpr int kBlackResignedDialog = 211;
inline constexpr int kNewGameDialog = 212;

inline constexpr char kSoundMove[] = "WAV_MOVE";
inline constexpr char kSoundJump[] = "WAV_JUMP";
inline constexpr char kSoundMorph[] = "WAV_MORPH";
inline constexpr char kSoundLock[] = "WAV_LOCK";
inline constexpr char kSoundUnlock[] = "WAV_UNLOCK";
inline constexpr char kSoundVictory[] = "WAV_VICTORY";
inline constexpr char kSoundDraw[] = "WAV_DRAW";
inline constexpr char kSoundResign[] = "WAV_RESIGN";

inline constexpr char kLeaderIdNullText[] = "Error : Leader ID is NULL !";
inline constexpr char kInvalidPieceText[] = "Invalid piece ID !";
inline constexpr char kInvalidMessageText[] = "Invalid game message !";

// Reasons of the game-service session end.
inline constexpr unsigned kSessionEndTableClosed = 1;
inline constexpr unsigned kSessionEndWhiteLeft = 2;

} // namespace checkers
