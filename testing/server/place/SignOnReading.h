#pragma once
// The sign-on (place enter, message 11) as the test server reads it, by the chat client's
// mapping of its stored values:
//   identity   the nickname as stored, and the network code: 1 guest, 2 member, 3 member of the
//              partner service (a nickname that ends in its four-character suffix)
//   type       0x100, a plain member (the server gives staff their types)
//   data blob  a protocol string: the 22-character machine token, or for a member with a
//              stored password the token, ":" and the 22-character proof of the password
//              (HMAC-MD5 of the token followed by the nickname, keyed by the password); a
//              guest never sends a proof.
// The server shares no client code: it reads the bytes with its own reader.

#include "testing/server/WireReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zxtest {

struct SignOnRecord
{
    uint16_t handle = 0;
    std::string name;
    uint8_t network = 0;
    uint16_t memberType = 0;
    std::string token;
    std::string proof; // empty when none was sent

    bool guest() const { return network == 1; }
};

// Reads the body of message 11 (after its header); nothing when it breaks the mapping.
std::optional<SignOnRecord> ReadSignOn(WireReader& r);

} // namespace zxtest
