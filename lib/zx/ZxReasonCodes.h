#pragma once
// The reason a connection's end gives the application, from the transport code that ended it:
// the connecting column while no session was up yet, the broken column when a running session
// lost its socket.

#include <cstdint>

uint32_t zxConnectingReason(uint32_t transportCode);
uint32_t zxBrokenReason(uint32_t transportCode);
