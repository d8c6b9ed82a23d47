#pragma once
// The sign-on of a member (message 11 from the client): the place handle it binds, the member
// key (name and network code), the member type word and the sign-on data, as the client sent
// them. One reader for the stateful mode and the place model.

#include "server/wire/WireReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zxserver {

struct SignOnRequest
{
    uint16_t handle = 0;
    std::string name;
    uint8_t network = 1;
    // The member type the member signed on with: the message's type word (0x100 an ordinary
    // member) unless the reading of the sign-on data settles it otherwise. The place model keeps
    // what stands here for the member, in its tree and in the sender's references.
    uint16_t memberType = 0x100;
    // The data blob as it came: the sign-on text as a protocol string.
    std::string data;

    // The data by the chat client's sign-on mapping:
    //   name, network  the nickname as stored; 1 guest, 2 member, 3 member of the partner service
    //   memberType     0x100, a plain member (the server gives staff their types)
    //   data           a protocol string: the 22-character machine token, or, for a member with a
    //                  stored password, the token, ":" and the 22-character proof of the password
    //                  (HMAC-MD5 of the token followed by the nickname, keyed by the password); a
    //                  guest never sends a proof.
    // mapped is false when the data does not follow it (other clients sign on with other texts).
    bool mapped = false;
    std::string token;
    std::string proof; // empty when none was sent

    // Reads the fields after the header; a name over nameLimit bytes fails. The mapping's
    // reading never fails the message: it only sets mapped, token and proof.
    bool read(WireReader& r, size_t nameLimit = 32767);

private:
    void readMapping();
};

} // namespace zxserver
