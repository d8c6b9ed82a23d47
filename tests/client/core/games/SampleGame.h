#pragma once
// The sample game control the game-host tests build, register and host: what the tests and the
// control share.

#include "platform/com/Com.h"

namespace samplegame {

// {5E1F2A90-3C44-4B7D-9A11-0D2C6E8B7F31}
inline constexpr win::CLSID CLSID_SampleGame{
    0x5E1F2A90, 0x3C44, 0x4B7D, {0x9A, 0x11, 0x0D, 0x2C, 0x6E, 0x8B, 0x7F, 0x31}};
inline constexpr char kGameName[] = "Sample";
inline constexpr char kModuleName[] = "client_sample_game.so";

// Not a method of a game: the tests read (and empty) what the module's controls noted, through
// an object of their own.
inline constexpr char kTakeLogMethod[] = "TakeLog";

// The control's own string with the number of a host string, so a test sees whose module a
// string came from.
inline constexpr unsigned kSharedStringId = 528;
inline constexpr char kOwnSharedString[] = "(the game's own 528)";

} // namespace samplegame
