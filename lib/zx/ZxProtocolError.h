#pragma once
// Protocol errors: a message that cannot be read, or that arrives where the protocol does not
// allow it, is named by a pair (module, code). Handlers end with protocolError, which records
// the pair as the process's last error and answers kZxNotHandled (their failure result). Each
// module's pairs are named in a table beside the code that raises them (ZxSessionErrors.h,
// ZxMessageErrors.h, ZxHandlerErrors.h, place/ZxDispatchErrors.h, place/ZxPlaceErrors.h, ...).

#include <cstdint>

class ZxChannel;
class ZxInMsg;

struct ZxErrorPair
{
    uint8_t module = 0;
    uint8_t code = 0;

    bool any() const { return module != 0 || code != 0; }
    friend bool operator==(const ZxErrorPair&, const ZxErrorPair&) = default;
};

// What a handler of a received message or place operation answers: it took the message (or
// dropped it on purpose), or it failed with the error recorded.
constexpr uint32_t kZxHandled = 1;
constexpr uint32_t kZxNotHandled = 0;

uint32_t protocolError(uint8_t module, uint8_t code);
inline uint32_t protocolError(ZxErrorPair error)
{
    return protocolError(error.module, error.code);
}
ZxErrorPair zxLastProtocolError();
void zxClearProtocolError();

// The error path for a received message: answers the peer with ZXM_ERROR 222 (with the
// details, or alone when the handler writes a dump), then closes the channel with reason 222
// and drops it from its session. message is the reader in which the error was found; its
// cursor marks the offset.
void reportProtocolError(ZxChannel& channel, uint8_t module, uint8_t code, const ZxInMsg& message);
inline void reportProtocolError(ZxChannel& channel, ZxErrorPair error, const ZxInMsg& message)
{
    reportProtocolError(channel, error.module, error.code, message);
}
