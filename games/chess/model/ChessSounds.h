#pragma once
// The sounds the board model asks for, by their resource names.

constexpr const char* kChessSoundLock = "WAV_LOCK";
constexpr const char* kChessSoundUnlock = "WAV_UNLOCK";
constexpr const char* kChessSoundMove = "WAV_MOVE";
constexpr const char* kChessSoundDie = "WAV_DIE";
