#pragma once
// Whether an IPv4 address is one of this machine's own: a loopback address or the address of
// one of its network interfaces. A connection from such an address comes from a program running
// here, not from another member's machine.

#include <cstdint>

namespace peer {

// address in host byte order.
bool IsAddressOfThisMachine(uint32_t address);

} // namespace peer
