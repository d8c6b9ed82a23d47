// The error path for a received message, declared in ZxProtocolError.h. It lives apart from the
// process's last error (ZxProtocolError.cpp), which code down to the place handlers records,
// because it works a level higher: it answers on the channel, asks the session handler about a
// dump and takes the frames of the channel's session.

#include "lib/zx/ZxProtocolError.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxChannelSession.h"
#include "lib/zx/ZxErrorDump.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxSessionHandler.h"

void reportProtocolError(ZxChannel& channel, uint8_t module, uint8_t code, const ZxInMsg& message)
{
    TmblBuffer copy(message.length(), message.data(), /*copy=*/true);
    uint32_t offset = message.offset();
    ZxSessionHandler* handler = ZxSessionHandler::current();
    ZxOutMsg answer(ZXM_ERROR);
    answer.writeU16(kZxReasonProtocolError);
    if (handler && handler->dumpEnabled()) {
        ZxChannelSession* session = channel.session();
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
        answer.writeU32(offset);
    }
    channel.send(answer);
    channel.closeAndDetach(kZxReasonProtocolError, 0);
}
