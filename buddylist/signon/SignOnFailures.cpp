/*
 * Turns a sign-on failure code into plain data: the string id that explains it and the flags for
 * what follows. The table holds the known codes, three helpers fill in the common flag patterns,
 * and the lookup answers a copy of the first matching outcome. Showing the text, storing
 * credentials and starting a retry are left to the caller.
 */
#include "buddylist/signon/SignOnFailures.h"

#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxReasonCodes.h"

#include <initializer_list>

namespace {

struct Row
{
    // The list only points at its codes. Their storage lives as long as kRows because the rows are
    // brace-initialised in place; a Row copied out of a temporary would point at dead storage.
    std::initializer_list<uint32_t> codes;
    SignOnFailure failure;
};

// The values are positional: detail, shown, heading, remember, signInAfter, retry. Reordering
// SignOnFailure would silently change their meaning.
constexpr SignOnFailure Message(uint32_t detail)
{
    return {detail, FailureShown::Message, true, true, false, false};
}
constexpr SignOnFailure Retry(uint32_t detail)
{
    return {detail, FailureShown::Message, true, true, false, true};
}
// A message after which the member types the credentials again: they are not remembered.
constexpr SignOnFailure AskAgain(uint32_t detail, bool heading = true)
{
    return {detail, FailureShown::Message, heading, false, true, false};
}

// The first match wins, so a code listed in two rows would take only the upper one.
const Row kRows[] = {
    {{8, 703}, {0, FailureShown::Nothing, true, true, false, false}},
    {{kZxReasonNoBuffers}, Message(599)},
    {{kZxReasonAccessDenied, kZxReasonServerError}, Message(135)},
    {{kZxReasonTooManySockets}, Message(600)},
    {{kZxReasonTransportCode6, kZxReasonSequenceError, kZxReasonConnectingFailed}, Retry(140)},
    {{kZxReasonNetworkDown}, Retry(578)},
    {{kZxReasonHostDown, kZxReasonHostUnreachable}, Retry(601)},
    {{kZxReasonMessageTooLarge}, Retry(598)},
    {{kZxReasonProxyRefused}, Retry(162)},
    {{kZxReasonClosedWhileConnecting}, Retry(136)},
    {{kZxReasonRefusedWhileConnecting}, Retry(139)},
    {{kZxReasonBindingEnded}, Message(142)},
    {{kZxReasonProtocolError}, Message(146)},
    {{kZxReasonRemovedRecently}, Message(147)},
    {{kZxReasonWrongPassword, kZxReasonIncorrectLogin}, AskAgain(569, /*heading=*/false)},
    {{kZxReasonUnknownMember}, {148, FailureShown::Registration, true, false, false, false}},
    {{kZxReasonSignOnUnverified}, Retry(575)},
    {{kZxReasonSignOnError}, AskAgain(135)},
    {{kZxReasonEndedWithNotice}, {61242, FailureShown::TextAlone, false, true, false, false}},
    {{kZxReasonNicknameInUse, kZxReasonNicknameSignedOn}, AskAgain(562)},
    {{kZxReasonSignedOnElsewhere}, Message(568)},
    {{kZxReasonNicknameRefused}, AskAgain(566)},
    {{kZxReasonNotAllowed}, AskAgain(132)},
    {{kZxReasonNotMemberName}, AskAgain(149)},
    {{kZxReasonLookupTryAgain, kZxReasonLookupFailed}, Retry(576)},
    {{kZxReasonHostNotFound}, Message(145)},
    {{kZxReasonConnectionLost, kZxReasonConnectionAborted, kZxReasonConnectionRefused, kZxReasonBroken},
     Retry(581)},
    {{kZxReasonConnectionReset}, Retry(603)},
    {{kZxReasonTimedOut}, Retry(604)},
};

} // namespace

SignOnFailure SignOnFailureFor(uint32_t code)
{
    for (const Row& row : kRows)
        for (uint32_t c : row.codes)
            if (c == code)
                return row.failure;
    // A code without a row gets text 580 and, unlike the Message rows, does not have its
    // credentials remembered.
    SignOnFailure other = Message(580);
    other.remember = false;
    return other;
}
