#include "buddylist/signon/SignOnFailures.h"

#include <initializer_list>

namespace {

struct Row
{
    std::initializer_list<uint32_t> codes;
    SignOnFailure failure;
};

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

const Row kRows[] = {
    {{8, 703}, {0, FailureShown::Nothing, true, true, false, false}},
    {{203}, Message(599)},
    {{204, 225}, Message(135)},
    {{205}, Message(600)},
    {{206, 210, 218}, Retry(140)},
    {{207}, Retry(578)},
    {{208, 209}, Retry(601)},
    {{211}, Retry(598)},
    {{212}, Retry(162)},
    {{214}, Retry(136)},
    {{217}, Retry(139)},
    {{220}, Message(142)},
    {{222}, Message(146)},
    {{223}, Message(147)},
    {{224, 235}, AskAgain(569, /*heading=*/false)},
    {{226}, {148, FailureShown::Registration, true, false, false, false}},
    {{227}, Retry(575)},
    {{228}, AskAgain(135)},
    {{229}, {61242, FailureShown::TextAlone, false, true, false, false}},
    {{230, 231}, AskAgain(562)},
    {{232}, Message(568)},
    {{233}, AskAgain(566)},
    {{234}, AskAgain(132)},
    {{236}, AskAgain(149)},
    {{237, 238}, Retry(576)},
    {{239}, Message(145)},
    {{240, 241, 242, 245}, Retry(581)},
    {{243}, Retry(603)},
    {{244}, Retry(604)},
};

} // namespace

SignOnFailure SignOnFailureFor(uint32_t code)
{
    for (const Row& row : kRows)
        for (uint32_t c : row.codes)
            if (c == code)
                return row.failure;
    SignOnFailure other = Message(580);
    other.remember = false;
    return other;
}
