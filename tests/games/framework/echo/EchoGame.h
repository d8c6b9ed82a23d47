#pragma once
// The echo game plug-in the framework's tests host (never registered by the run): what the tests
// and the plug-in share.

#include "platform/com/Com.h"

#include <cstdint>

namespace echogame {

// {6B1E9C40-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::CLSID CLSID_EchoCtrl{
    0x6B1E9C40, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// {6B1E9C41-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::CLSID CLSID_EchoPropPage{
    0x6B1E9C41, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// {6B1E9C42-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::IID LIBID_EchoLib{
    0x6B1E9C42, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// {6B1E9C43-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::IID DIID_DEcho{
    0x6B1E9C43, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// {6B1E9C44-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::IID DIID_DEchoEvents{
    0x6B1E9C44, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
// The test-only class: each control a context of its own; GetClassID answers CLSID_EchoCtrl.
// {6B1E9C45-52A7-4E0B-8F3D-2C71A9E05B11}
inline constexpr win::CLSID CLSID_EchoOwnContext{
    0x6B1E9C45, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};

inline constexpr char kGameName[] = "Echo";
inline constexpr char kModuleName[] = "EchoGame.so";
// The same game in a module whose resources have no game name.
inline constexpr char kNamelessModuleName[] = "EchoGameNameless.so";
// The game id, also its game code for the service.
inline constexpr uint32_t kGameId = 33099;

// The echo game's own messages: a request at the leader goes back to the table as the dispatch.
inline constexpr uint32_t kEchoRequest = 2000;
inline constexpr uint32_t kEchoDispatch = 2001;
// A member's own request: the control sends the payload to its own id as kEchoFromSelf.
inline constexpr uint32_t kEchoToSelf = 2002;
inline constexpr uint32_t kEchoFromSelf = 2003;
// The control sends the payload to its own id, then notes its own string kOwnString.
inline constexpr uint32_t kEchoStrings = 2004;
inline constexpr unsigned kOwnString = 102;

// The state the leader hands a member that asks.
inline constexpr char kState[] = "echo state";

// The echo game's pictures and sounds (echo/art/draw_echo.py draws them).
inline constexpr char kStonePicture[] = "ECHO_STONE";
inline constexpr unsigned kBoardBitmap = 200;
inline constexpr unsigned kPulseStrip = 201;
inline constexpr unsigned kPointerCursor = 300;
inline constexpr char kPingSound[] = "ECHO_PING";
inline constexpr char kKnockSound[] = "ECHO_KNOCK";
inline constexpr char kSpokenSound[] = "ECHO_SPOKEN";

// Every call the game sees goes to the trace sink as "echo <own id>: <call>", payloads in hex.
inline constexpr char kTracePrefix[] = "echo ";

} // namespace echogame
