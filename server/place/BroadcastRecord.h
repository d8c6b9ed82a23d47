#pragma once
// A broadcast as the server sends it (message 7 after the member id): three strings, a blob, five
// u16, a blob, four u16 and a blob, in this order; and a client's broadcast that it refused.

#include "server/wire/WireWriter.h"

#include <cstdint>
#include <string>

namespace zxserver {

struct BroadcastRecord
{
    std::string messageUrl;
    std::string text;
    std::string pictureUrl;
    std::string data;         // the picture's bytes
    uint16_t placement = 0;   // its kind: 1 the "What's Hot" tab, 2 the content area, 4 the monitor, or sums
    uint16_t values[3] = {};  // the second to fourth values: reserved, non-rectangular, blink
    uint16_t displayMode = 0; // 1 timed, 2 permanent
    std::string data2;
    uint16_t moreValues[4] = {}; // reserved, reserved, blink time, and the permanent display time
    std::string extraBlock;      // a u32 there is the broadcast's identifier

    void write(WireWriter& w) const;
};

// A client's broadcast that the server did not relay, because its sender may not broadcast.
struct RefusedBroadcast
{
    std::string sender;      // the name the client signed on with
    uint16_t memberType = 0; // the type word the server holds for it
    std::string record;      // the record as it would have gone out, without the sender's flag
};

} // namespace zxserver
