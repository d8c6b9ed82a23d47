#pragma once
// Transport codes: what every transport operation returns and what the socket hooks receive.

#include <cstdint>

enum TmblTransportCode : uint32_t
{
    kTmblOk = 0,
    kTmblBadState = 1,  // no handle, wrong state, not connected, invalid request
    kTmblNoBuffers = 2, // also: a socket could not be made or its mode not set
    kTmblAccessDenied = 3,
    kTmblTooManySockets = 4,
    kTmblAddressInUse = 5,
    kTmblNetworkDown = 7,
    kTmblHostDown = 8,
    kTmblHostUnreachable = 9,
    kTmblSequenceError = 10,
    kTmblMessageTooLarge = 11,
    kTmblProxyRefused = 12,
    kTmblHostNotFound = 31,
    kTmblLookupFailed = 32,
    kTmblLookupTryAgain = 33,
    kTmblConnectionLost = 41,
    kTmblConnectionAborted = 42,
    kTmblConnectionRefused = 43,
    kTmblConnectionReset = 44,
    kTmblTimedOut = 45,
    kTmblDisconnected = 46,
};

// The transport code for a platform socket error; error 0 takes the thread's last error.
// Unlisted errors give defaultCode.
uint32_t tmblMapError(uint32_t defaultCode, int error);
