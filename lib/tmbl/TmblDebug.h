#pragma once
// The library's tuning values and diagnostic switches: keys of section "Debug" of TMBLDEBUG.INI,
// read at the moment of the call (a missing key or file gives the default).

#include <cstdint>
#include <string>

constexpr const char* kTmblDebugFile = "TMBLDEBUG.INI";
constexpr const char* kTmblDebugSection = "Debug";

uint16_t tmblDebugU16(const char* key, uint16_t def);
uint32_t tmblDebugU32(const char* key, uint32_t def);
uint32_t tmblDebugFlag(const char* key);
// Empty when the key is missing.
std::string tmblDebugText(const char* key);

// Addresses for tests and runs on one machine, read at each call (empty: any local address).
// ZX_LOCAL_ADDRESS: the dotted address that connections to the server and between members bind;
// a program that was given one itself (tmblSetLocalAddress) uses that instead.
std::string tmblLocalAddress();
// The program's own local address in place of the key (a member program's command line); empty:
// the key again.
void tmblSetLocalAddress(const std::string& address);
// ZX_LISTEN_ADDRESS: where the listeners of calls and transfers alone bind (else the local
// address), so that a test can make a member unreachable on the direct path.
std::string tmblListenAddress();

// Values read once per process, on first need.
// QSM_TIMER_COUNT: keep-alive ticks a socket may keep queued bytes without writing (0 = 65535).
uint16_t tmblTimerCount();
// QSM_MAX_MSG_SIZE: the largest frame a connection accepts (default 1 MiB).
uint32_t tmblMaxMessageSize();
// ZXS_PORT_NUM: the default server port, in network order.
uint16_t tmblServerPort();
// ZX_HANDSHAKE_TIMEOUT: seconds a TCP connect or proxy handshake may take (default 60).
uint32_t tmblHandshakeTimeout();
// Forgets the cached values, so that the next need reads the file again (program start, tests).
void tmblResetDebugCache();
