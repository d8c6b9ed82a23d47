#pragma once
// The sender's reference that whispers and service requests carry, as the server attests it:
// u32 id, the member type word, the name, the network code and the address (four bytes).

#include "server/wire/WireWriter.h"

#include <cstdint>
#include <string>

namespace zxserver {

// The address of a member the server plays itself (and of a client whose source address it does
// not know): 127.0.0.1, written as a u32 in network order. A client's reference carries the
// source address of its connection.
constexpr uint32_t kMemberAddress = 0x7F000001;

// address: the four bytes as a number, the first the highest (127.0.0.1 is 0x7F000001).
void writeMemberRef(WireWriter& w, uint32_t id, uint16_t type, const std::string& name, uint8_t network,
                    uint32_t address = kMemberAddress);

} // namespace zxserver
