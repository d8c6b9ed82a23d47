#pragma once
// The staff whose base member type is 0x110 or 0x112: they alone may send broadcasts, and their
// gags and bans are not held to a day. The client offers them the broadcast command and the long
// sanctions, but what it sends is not to be trusted: the server decides by the type it holds.

#include <cstdint>

namespace zxserver {

bool isBroadcastStaff(uint16_t memberType);

} // namespace zxserver
