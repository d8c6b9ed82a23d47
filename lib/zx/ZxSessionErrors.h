#pragma once
// Protocol errors of the session itself (module 2): frames, channel envelopes, channel opening,
// acknowledgements and messages that arrive in a state that does not allow them (ZxSession).

#include "lib/zx/ZxProtocolError.h"

#include <cstdint>

constexpr uint8_t kZxModuleSession = 2;

// An error message without its u16 code.
constexpr ZxErrorPair kZxSessionErrErrorCode{kZxModuleSession, 1};
// An error message 222 whose details cannot be read (read only when the handler dumps).
constexpr ZxErrorPair kZxSessionErrErrorDetails{kZxModuleSession, 2};
// A place operation without its u16 place handle.
constexpr ZxErrorPair kZxSessionErrPlaceHandle{kZxModuleSession, 3};
// A hello on an established channel while the connector is not reconnecting.
constexpr ZxErrorPair kZxSessionErrHelloAgain{kZxModuleSession, 4};
// A message on a channel that is not yet established, other than those a new channel may get.
constexpr ZxErrorPair kZxSessionErrNotEstablished{kZxModuleSession, 5};
// A message of a type the session does not know, not marked ignorable.
constexpr ZxErrorPair kZxSessionErrUnknownType{kZxModuleSession, 7};
// Opening a channel before the main channel is established.
constexpr ZxErrorPair kZxSessionErrOpenEarly{kZxModuleSession, 8};
// Opening a channel: the id (non-zero) or the name cannot be read.
constexpr ZxErrorPair kZxSessionErrOpenFields{kZxModuleSession, 9};
// Opening a channel with an id that is in use.
constexpr ZxErrorPair kZxSessionErrOpenTaken{kZxModuleSession, 10};
// A channel envelope before the main channel is established.
constexpr ZxErrorPair kZxSessionErrEnvelopeEarly{kZxModuleSession, 11};
// A channel envelope without its channel id, or with id 0.
constexpr ZxErrorPair kZxSessionErrEnvelopeChannel{kZxModuleSession, 12};
// The header of the message inside an envelope is bad.
constexpr ZxErrorPair kZxSessionErrInnerHeader{kZxModuleSession, 13};
// The header of a frame's message is bad.
constexpr ZxErrorPair kZxSessionErrFrameHeader{kZxModuleSession, 14};
// An acknowledgement while the session keeps no message window.
constexpr ZxErrorPair kZxSessionErrAckWithoutWindow{kZxModuleSession, 15};
// An acknowledgement without its count, or with a count the window cannot take.
constexpr ZxErrorPair kZxSessionErrAckCount{kZxModuleSession, 16};
// The extended channel opening before the main channel is established.
constexpr ZxErrorPair kZxSessionErrOpenExEarly{kZxModuleSession, 17};
// The extended channel opening: its fields cannot be read.
constexpr ZxErrorPair kZxSessionErrOpenExFields{kZxModuleSession, 18};
// The extended channel opening with an id that is in use.
constexpr ZxErrorPair kZxSessionErrOpenExTaken{kZxModuleSession, 20};
