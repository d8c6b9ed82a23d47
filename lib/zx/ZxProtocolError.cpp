#include "lib/zx/ZxProtocolError.h"

namespace {

// Two process-wide bytes, as the place handlers of the user-interface thread share them.
ZxErrorPair g_last;

} // namespace

uint32_t protocolError(uint8_t module, uint8_t code)
{
    g_last = {module, code};
    return kZxNotHandled;
}

ZxErrorPair zxLastProtocolError()
{
    return g_last;
}

void zxClearProtocolError()
{
    g_last = {};
}
