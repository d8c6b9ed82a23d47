/*
 * Keeps one process-wide pointer to the current handler, without owning it, and gives the base
 * class's answer to a place-leave message, which ends a binding or else drops a pending request.
 */
#include "lib/zx/ZxSessionHandler.h"

#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageErrors.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxSessionMessages.h"

namespace {

ZxSessionHandler* g_current = nullptr;

} // namespace

ZxSessionHandler::~ZxSessionHandler()
{
    // Destroying a handler that is not the registered one leaves the pointer alone.
    if (g_current == this)
        g_current = nullptr;
}

ZxSessionHandler* ZxSessionHandler::current()
{
    return g_current;
}

void ZxSessionHandler::setCurrent(ZxSessionHandler* handler)
{
    g_current = handler;
}

void ZxSessionHandler::elementDestroyed(ZxElement*) {}

uint32_t ZxSessionHandler::placeLeaveReceived(ZxChannel& channel, ZxInMsg& message)
{
    ZxMsg::PlaceLeave leave;
    if (!leave.read(message))
        return protocolError(kZxMsgErrPlaceLeave);
    ZxPlaceLink* link = leave.memberId ? channel.findBindingByMember(leave.memberId)
                                       : channel.findBindingByHandle(leave.handle);
    if (link) {
        // The binding comes before a pending request with the same handle. A leave that matches
        // neither is still handled, so it is no protocol error.
        channel.endBinding(link, leave.reason, 0);
        return kZxHandled;
    }
    if (ZxPendingRequest* request = channel.findPendingRequest(leave.handle))
        channel.dropPendingRequest(request);
    return kZxHandled;
}
