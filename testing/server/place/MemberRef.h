#pragma once
// The sender's reference that whispers and service requests carry, as the server attests it:
// u32 id, the member type word, the name, the network code and the address (the loopback
// address's four bytes).

#include "testing/server/WireWriter.h"

#include <cstdint>
#include <string>

namespace zxtest {

// Every member's address as the server tells it: 127.0.0.1, written as a u32 in network order.
constexpr uint32_t kMemberAddress = 0x7F000001;

void writeMemberRef(WireWriter& w, uint32_t id, uint16_t type, const std::string& name, uint8_t network);

} // namespace zxtest
