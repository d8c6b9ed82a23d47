#include "lib/zx/ZxProtocolError.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxErrorDump.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/ZxSessionHandler.h"

namespace {

// Two process-wide bytes, as the place handlers of the user-interface thread share them.
ZxErrorPair g_last;

} // namespace

uint32_t protocolError(uint8_t module, uint8_t code)
{
    g_last = {module, code};
    return 0;
}

ZxErrorPair zxLastProtocolError()
{
    return g_last;
}

void zxClearProtocolError()
{
    g_last = {};
}

void reportProtocolError(ZxChannel& channel, uint8_t module, uint8_t code, const ZxInMsg& message)
{
    TmblBuffer copy(message.length(), message.data(), true);
    uint32_t offset = message.offset();
    ZxSessionHandler* handler = ZxSessionHandler::current();
    ZxOutMsg answer(ZXM_ERROR);
    answer.writeU16(kZxReasonProtocolError, true);
    if (handler && handler->dumpEnabled()) {
        ZxSession* session = channel.session();
        ZxErrorDump dump;
        dump.direction = "from";
        dump.channelName = channel.name();
        dump.peerMajor = channel.peerMajor();
        dump.peerMinor = channel.peerMinor();
        dump.module = module;
        dump.code = code;
        dump.offset = offset;
        dump.message = &copy;
        dump.supportAddress = handler->dumpSupportAddress();
        if (session) {
            dump.original = session->savedMessage(0);
            dump.last = session->savedMessage(1);
            dump.preLast = session->savedMessage(2);
        }
        dumpProtocolError(handler->dumpFileName(), dump);
    } else {
        answer.writeU8(module);
        answer.writeU8(code);
        copy.putBlob(answer);
        answer.writeU32(offset, true);
    }
    channel.send(answer);
    channel.closeAndDetach(kZxReasonProtocolError, 0);
}
