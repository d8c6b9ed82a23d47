#pragma once
// The reasons a session ends with, as the application's disconnected event gives them: those
// given for a transport code (the connecting column while no session was up yet, the broken
// column when a running session lost its socket), and those a server sends in its error message
// when it refuses or ends a sign-on. The session's own (0, 202, 220, 222) are in ZxMessageTypes.h.

#include <cstdint>

// Given for a transport code (kTmbl..., lib/tmbl/TmblTransportCodes.h).
constexpr uint32_t kZxReasonNoBuffers = 203;
constexpr uint32_t kZxReasonAccessDenied = 204;
constexpr uint32_t kZxReasonTooManySockets = 205;
constexpr uint32_t kZxReasonTransportCode6 = 206; // a code the transport itself never gives
constexpr uint32_t kZxReasonNetworkDown = 207;
constexpr uint32_t kZxReasonHostDown = 208;
constexpr uint32_t kZxReasonHostUnreachable = 209;
constexpr uint32_t kZxReasonSequenceError = 210; // also a failed proxy negotiation
constexpr uint32_t kZxReasonMessageTooLarge = 211;
constexpr uint32_t kZxReasonProxyRefused = 212;
constexpr uint32_t kZxReasonClosedWhileConnecting = 214; // the server closed before the session was up
constexpr uint32_t kZxReasonRefusedWhileConnecting = 217;
constexpr uint32_t kZxReasonConnectingFailed = 218; // any other code while connecting
constexpr uint32_t kZxReasonLookupTryAgain = 237;
constexpr uint32_t kZxReasonLookupFailed = 238;
constexpr uint32_t kZxReasonHostNotFound = 239;
constexpr uint32_t kZxReasonConnectionLost = 240; // output stalled past the keep-alive ticks
constexpr uint32_t kZxReasonConnectionAborted = 241;
constexpr uint32_t kZxReasonConnectionRefused = 242;
constexpr uint32_t kZxReasonConnectionReset = 243;
constexpr uint32_t kZxReasonTimedOut = 244;
constexpr uint32_t kZxReasonBroken = 245; // the server closed a running session, or any other code

// Sent by a server.
constexpr uint32_t kZxReasonRemovedRecently = 223; // removed before and not yet let back
constexpr uint32_t kZxReasonWrongPassword = 224;
constexpr uint32_t kZxReasonServerError = 225;      // reported to the member as error 228
constexpr uint32_t kZxReasonUnknownMember = 226;    // the member must register first
constexpr uint32_t kZxReasonSignOnUnverified = 227; // the sign-on cannot be checked now
constexpr uint32_t kZxReasonSignOnError = 228;
constexpr uint32_t kZxReasonEndedWithNotice = 229; // the client's own, when it ends a session itself
constexpr uint32_t kZxReasonNicknameInUse = 230;
constexpr uint32_t kZxReasonNicknameSignedOn = 231;
constexpr uint32_t kZxReasonSignedOnElsewhere = 232; // the member signed on again from another computer
constexpr uint32_t kZxReasonNicknameRefused = 233;   // banned or in use in the community
constexpr uint32_t kZxReasonNotAllowed = 234;        // the member may not enter this community
constexpr uint32_t kZxReasonIncorrectLogin = 235;
// The member signed on with another name than the registered one.
constexpr uint32_t kZxReasonNotMemberName = 236;

uint32_t zxConnectingReason(uint32_t transportCode);
uint32_t zxBrokenReason(uint32_t transportCode);
