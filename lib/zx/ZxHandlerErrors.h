#pragma once
// Protocol errors of the client's session handler, ZxProtocol (module 9): the rest of a message
// after the library's leading fields, and the types the client does not take at all.

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleHandler = 9;

// A place enter message, which only a server takes.
constexpr ZxErrorPair kZxHandlerErrPlaceEnter{kZxModuleHandler, 1};
// Type 9, which the client does not take.
constexpr ZxErrorPair kZxHandlerErrType9{kZxModuleHandler, 2};
// A URL message, which only a server takes.
constexpr ZxErrorPair kZxHandlerErrUrl{kZxModuleHandler, 3};
// Type 10: the text, the count or one of the member descriptions cannot be read.
constexpr ZxErrorPair kZxHandlerErrType10{kZxModuleHandler, 5};
// A whisper: the sender's reference or the second text cannot be read.
constexpr ZxErrorPair kZxHandlerErrWhisper{kZxModuleHandler, 6};
// Type 19: the present flag or the picture cannot be read.
constexpr ZxErrorPair kZxHandlerErrType19{kZxModuleHandler, 7};
// Type 21: the element description cannot be read.
constexpr ZxErrorPair kZxHandlerErrType21{kZxModuleHandler, 8};
// Type 24: the place list cannot be read.
constexpr ZxErrorPair kZxHandlerErrType24{kZxModuleHandler, 9};
// A service request: the sender's reference cannot be read.
constexpr ZxErrorPair kZxHandlerErrServiceRequest{kZxModuleHandler, 10};
// A service reply from a service the connector does not list.
constexpr ZxErrorPair kZxHandlerErrServiceReply{kZxModuleHandler, 11};
// Type 8: the member id (non-zero) or the code cannot be read.
constexpr ZxErrorPair kZxHandlerErrType8{kZxModuleHandler, 12};
// Type 6: the member id (non-zero), the value or the code cannot be read.
constexpr ZxErrorPair kZxHandlerErrType6{kZxModuleHandler, 13};
// Type 16: the member id or the text cannot be read.
constexpr ZxErrorPair kZxHandlerErrType16{kZxModuleHandler, 14};
// Type 17: the member id, the kind or the value cannot be read.
constexpr ZxErrorPair kZxHandlerErrType17{kZxModuleHandler, 15};
// Type 18: the member id or the kind cannot be read.
constexpr ZxErrorPair kZxHandlerErrType18{kZxModuleHandler, 17};
// Type 20: the member id (non-zero), the value or the code cannot be read.
constexpr ZxErrorPair kZxHandlerErrType20{kZxModuleHandler, 19};
// Type 22: the member id (non-zero) or one of its four values cannot be read.
constexpr ZxErrorPair kZxHandlerErrType22{kZxModuleHandler, 20};
// A service added whose record cannot be read, or a service removed that is not listed.
constexpr ZxErrorPair kZxHandlerErrServiceRecord{kZxModuleHandler, 21};
// Type 30: the member id, the two values or the code cannot be read.
constexpr ZxErrorPair kZxHandlerErrType30{kZxModuleHandler, 23};
// Type 31: the member id, the two values or the code cannot be read.
constexpr ZxErrorPair kZxHandlerErrType31{kZxModuleHandler, 24};
// Type 25: the three values or the count of places cannot be read.
constexpr ZxErrorPair kZxHandlerErrType25{kZxModuleHandler, 25};
// Type 25: one of the listed places cannot be read.
constexpr ZxErrorPair kZxHandlerErrType25Places{kZxModuleHandler, 26};
// Type 35: the text cannot be read.
constexpr ZxErrorPair kZxHandlerErrType35{kZxModuleHandler, 27};
// Type 13, which only a server takes.
constexpr ZxErrorPair kZxHandlerErrType13{kZxModuleHandler, 28};
// The place-entered message without its place handle.
constexpr ZxErrorPair kZxHandlerErrPlaceEntered{kZxModuleHandler, 29};
// Type 34, which the client does not take.
constexpr ZxErrorPair kZxHandlerErrType34{kZxModuleHandler, 31};
