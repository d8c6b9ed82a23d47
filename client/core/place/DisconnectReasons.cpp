/*
 * Turns the code a session ended with into what the client does next and what it tells the user. A
 * constant table holds the known codes; the lookup scans it from the top and hands back a copy of
 * the matching row, or a row built on the spot when nothing matches. The caller therefore needs no
 * not-found case and can act on the outcome straight away. Nothing here changes at run time, so
 * calls can come in any order.
 */
#include "client/core/place/DisconnectReasons.h"

#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxReasonCodes.h"

#include <array>

namespace {

using enum DisconnectOutcome;

constexpr unsigned kServerConnectionProblem = 181;

// Where the last column is filled, it tells apart reasons that share a text: four Offer rows use
// 135 and four Retry rows use 175, each with its own code. The number need not be the row's own
// reason, so treat the first and last columns as independent when adding a row.
constexpr std::array kReasonTable = {
    DisconnectReasonRow{kZxReasonNoBuffers, Box, 129, 0},
    DisconnectReasonRow{kZxReasonAccessDenied, Box, 134, kZxReasonAccessDenied},
    DisconnectReasonRow{kZxReasonTooManySockets, Box, 130, 0},
    DisconnectReasonRow{kZxReasonTransportCode6, Offer, 135, kZxReasonTransportCode6},
    DisconnectReasonRow{kZxReasonNetworkDown, Retry, 165, 0},
    DisconnectReasonRow{kZxReasonHostDown, Offer, 137, 0},
    DisconnectReasonRow{kZxReasonHostUnreachable, Offer, 159, 0},
    DisconnectReasonRow{kZxReasonSequenceError, Offer, 135, kZxReasonSequenceError},
    DisconnectReasonRow{kZxReasonMessageTooLarge, Offer, 138, kZxReasonMessageTooLarge},
    DisconnectReasonRow{kZxReasonProxyRefused, Box, 131, 0},
    DisconnectReasonRow{kZxReasonClosedWhileConnecting, Special, 136, 0},
    DisconnectReasonRow{kZxReasonRefusedWhileConnecting, Retry, 139, 0},
    DisconnectReasonRow{kZxReasonConnectingFailed, Offer, 135, kZxReasonConnectingFailed},
    DisconnectReasonRow{kZxReasonBindingEnded, Special, 142, 0},
    DisconnectReasonRow{kZxReasonProtocolError, Offer, 135, kZxReasonProtocolError},
    DisconnectReasonRow{kZxReasonRemovedRecently, Box, 144, 0},
    DisconnectReasonRow{kZxReasonWrongPassword, Nickname, 569, 0},
    DisconnectReasonRow{kZxReasonIncorrectLogin, Nickname, 569, 0},
    // The server error shows the number of the sign-on error.
    DisconnectReasonRow{kZxReasonServerError, Box, 134, kZxReasonSignOnError},
    DisconnectReasonRow{kZxReasonUnknownMember, Nickname, 311, 0},
    DisconnectReasonRow{kZxReasonSignOnUnverified, Retry, 133, 0},
    DisconnectReasonRow{kZxReasonSignOnError, Special, 134, kZxReasonSignOnError},
    DisconnectReasonRow{kZxReasonEndedWithNotice, Box, 61242, 0},
    DisconnectReasonRow{kZxReasonNicknameInUse, Special, 562, 0},
    DisconnectReasonRow{kZxReasonNicknameSignedOn, Special, 562, 0},
    DisconnectReasonRow{kZxReasonSignedOnElsewhere, Special, 568, 0},
    DisconnectReasonRow{kZxReasonNicknameRefused, Nickname, 566, 0},
    DisconnectReasonRow{kZxReasonNotAllowed, Special, 132, 0},
    DisconnectReasonRow{kZxReasonLookupTryAgain, Retry, 172, 0},
    DisconnectReasonRow{kZxReasonLookupFailed, Retry, 172, 0},
    DisconnectReasonRow{kZxReasonHostNotFound, Box, 145, 0},
    DisconnectReasonRow{kZxReasonConnectionLost, Retry, 175, kZxReasonConnectionLost},
    DisconnectReasonRow{kZxReasonConnectionAborted, Retry, 175, kZxReasonConnectionAborted},
    DisconnectReasonRow{kZxReasonConnectionRefused, Retry, 175, kZxReasonConnectionRefused},
    DisconnectReasonRow{kZxReasonBroken, Retry, 175, kZxReasonBroken},
    DisconnectReasonRow{kZxReasonConnectionReset, Retry, 174, 0},
    DisconnectReasonRow{kZxReasonTimedOut, Retry, 141, 0},
};

} // namespace

DisconnectReasonRow FindDisconnectReason(uint32_t reason)
{
    // The first match wins, so a second row for the same reason would never be reached.
    for (const DisconnectReasonRow& row : kReasonTable)
        if (row.reason == reason)
            return row;
    // An unlisted reason keeps its code in the row, and with Box it leads to neither a reconnect
    // nor a forgotten nickname.
    return {reason, Box, kServerConnectionProblem, 0};
}
