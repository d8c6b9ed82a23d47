/*
 * Gives each sound a pointer to a string literal, which lives as long as the program and has the
 * type that IChessBoardDisplay::PlaySound takes.
 */
#pragma once
// The chess control's sounds, by their resource names.

constexpr const char* kChessSoundLock = "WAV_LOCK";
constexpr const char* kChessSoundUnlock = "WAV_UNLOCK";
constexpr const char* kChessSoundMove = "WAV_MOVE";
constexpr const char* kChessSoundDie = "WAV_DIE";
constexpr const char* kChessSoundCheck = "WAV_CHECK";
constexpr const char* kChessSoundMate = "WAV_MATE";
constexpr const char* kChessSoundDraw = "WAV_DRAW";
constexpr const char* kChessSoundResign = "WAV_RESIGN";
constexpr const char* kChessSoundOwnTimeOut = "WAV_YOOT";
constexpr const char* kChessSoundTimeOut = "WAV_OOT";
