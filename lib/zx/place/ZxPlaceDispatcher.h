#pragma once
// The dispatcher of received place operations: reads the element id and opcode, finds the
// element through the place, checks it against the opcode's rule, reads the operation's fields
// and calls the place's operation virtual. Failures are protocol errors (ZxDispatchErrors.h here,
// ZxPlaceErrors.h in the client place's virtuals).

#include <cstdint>

class ZxInMsg;
class ZxMember;
class ZxPlace;
class ZxPlaceLink;

// message stands behind the place handle. Answers true when the operation was applied or
// ignored; false with (module, code) of the error. member is the link's member.
bool dispatchOperation(ZxPlace& place, ZxPlaceLink* link, ZxMember* member, ZxInMsg& message, uint8_t& module,
                       uint8_t& code);
