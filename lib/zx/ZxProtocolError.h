#pragma once
// Protocol errors: a message that cannot be read, or that arrives where the protocol does not
// allow it, is named by a pair (module, code). Handlers end with protocolError, which records
// the pair as the process's last error and answers 0 (their failure result).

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

uint32_t protocolError(uint8_t module, uint8_t code);
ZxErrorPair zxLastProtocolError();
void zxClearProtocolError();

// The error path for a received message: answers the peer with ZXM_ERROR 222 (with the
// details, or alone when the handler writes a dump), then closes the channel with reason 222
// and drops it from its session. message is the reader in which the error was found; its
// cursor marks the offset.
void reportProtocolError(ZxChannel& channel, uint8_t module, uint8_t code, const ZxInMsg& message);
