#pragma once
// Protocol errors of the library's first step with a session message (module 1): the leading
// fields it reads (ZxSessionMessages) before the session handler sees the message, and the
// handler's answers the session reports for it.

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleMessage = 1;

// A hello without its u16 major and minor version.
constexpr ZxErrorPair kZxMsgErrHello{kZxModuleMessage, 1};
// A broadcast: the member id or the broadcast record cannot be read.
constexpr ZxErrorPair kZxMsgErrBroadcast{kZxModuleMessage, 2};
// Type 10: the member id (non-zero) or the value cannot be read.
constexpr ZxErrorPair kZxMsgErrType10{kZxModuleMessage, 3};
// A whisper: the member id (non-zero), the text or the data cannot be read.
constexpr ZxErrorPair kZxMsgErrWhisper{kZxModuleMessage, 4};
// Type 19: the member id (non-zero) or the value cannot be read.
constexpr ZxErrorPair kZxMsgErrType19{kZxModuleMessage, 5};
// Type 21: the member id (non-zero) or one of its four values cannot be read.
constexpr ZxErrorPair kZxMsgErrType21{kZxModuleMessage, 6};
// Type 24: the member id (non-zero) or the value cannot be read.
constexpr ZxErrorPair kZxMsgErrType24{kZxModuleMessage, 7};
// A service request: its leading fields cannot be read.
constexpr ZxErrorPair kZxMsgErrServiceRequest{kZxModuleMessage, 8};
// A service reply: its leading fields cannot be read.
constexpr ZxErrorPair kZxMsgErrServiceReply{kZxModuleMessage, 9};
// Type 25: the member id (non-zero) or one of its three values cannot be read.
constexpr ZxErrorPair kZxMsgErrType25{kZxModuleMessage, 10};
// A place leave: the handle, the member id or the reason cannot be read.
constexpr ZxErrorPair kZxMsgErrPlaceLeave{kZxModuleMessage, 11};
// The handler could not take the rest of the server's hello (it answered 222).
constexpr ZxErrorPair kZxMsgErrHelloRest{kZxModuleMessage, 12};
// A member type message: the member id (non-zero) or a member type word cannot be read.
constexpr ZxErrorPair kZxMsgErrMemberType{kZxModuleMessage, 13};
