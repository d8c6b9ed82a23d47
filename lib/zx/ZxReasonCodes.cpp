/*
 * Translates a transport code into the reason a session ends with. Both public functions search
 * one table and differ in the column they take and in the fallback for a code without a row. The
 * caller chooses the function by whether the session was already up.
 */
#include "lib/tmbl/TmblTransportCodes.h"
#include "lib/zx/ZxReasonCodes.h"

namespace {

struct Row
{
    uint32_t code;
    uint32_t connecting;
    uint32_t broken;
};

// Two rows differ between the columns: a refused connection gives 217 while connecting and 242
// afterwards, and a disconnect gives 214 and 245. Codes must stay unique, because find() stops at
// the first match.
constexpr Row kRows[] = {
    {kTmblBadState, 1, 1},
    {kTmblNoBuffers, kZxReasonNoBuffers, kZxReasonNoBuffers},
    {kTmblAccessDenied, kZxReasonAccessDenied, kZxReasonAccessDenied},
    {kTmblTooManySockets, kZxReasonTooManySockets, kZxReasonTooManySockets},
    {6, kZxReasonTransportCode6, kZxReasonTransportCode6}, // no name: the transport never gives it
    {kTmblNetworkDown, kZxReasonNetworkDown, kZxReasonNetworkDown},
    {kTmblHostDown, kZxReasonHostDown, kZxReasonHostDown},
    {kTmblHostUnreachable, kZxReasonHostUnreachable, kZxReasonHostUnreachable},
    {kTmblSequenceError, kZxReasonSequenceError, kZxReasonSequenceError},
    {kTmblMessageTooLarge, kZxReasonMessageTooLarge, kZxReasonMessageTooLarge},
    {kTmblProxyRefused, kZxReasonProxyRefused, kZxReasonProxyRefused},
    {kTmblHostNotFound, kZxReasonHostNotFound, kZxReasonHostNotFound},
    {kTmblLookupFailed, kZxReasonLookupFailed, kZxReasonLookupFailed},
    {kTmblLookupTryAgain, kZxReasonLookupTryAgain, kZxReasonLookupTryAgain},
    {kTmblConnectionLost, kZxReasonConnectionLost, kZxReasonConnectionLost},
    {kTmblConnectionAborted, kZxReasonConnectionAborted, kZxReasonConnectionAborted},
    {kTmblConnectionRefused, kZxReasonRefusedWhileConnecting, kZxReasonConnectionRefused},
    {kTmblConnectionReset, kZxReasonConnectionReset, kZxReasonConnectionReset},
    {kTmblTimedOut, kZxReasonTimedOut, kZxReasonTimedOut},
    {kTmblDisconnected, kZxReasonClosedWhileConnecting, kZxReasonBroken},
};

const Row* find(uint32_t code)
{
    for (const Row& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

uint32_t zxConnectingReason(uint32_t transportCode)
{
    const Row* row = find(transportCode);
    // A code without a row gives 218.
    return row ? row->connecting : kZxReasonConnectingFailed;
}

uint32_t zxBrokenReason(uint32_t transportCode)
{
    const Row* row = find(transportCode);
    // An unlisted code gives 245, the same as kTmblDisconnected, so the reason alone does not tell
    // them apart.
    return row ? row->broken : kZxReasonBroken;
}
