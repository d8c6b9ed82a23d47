#include "client/core/place/DisconnectReasons.h"

#include <array>

namespace {

using enum DisconnectOutcome;

constexpr unsigned kServerConnectionProblem = 181;

constexpr std::array kReasonTable = {
    DisconnectReasonRow{203, Box, 129, 0},
    DisconnectReasonRow{204, Box, 134, 204},
    DisconnectReasonRow{205, Box, 130, 0},
    DisconnectReasonRow{206, Offer, 135, 206},
    DisconnectReasonRow{207, Retry, 165, 0},
    DisconnectReasonRow{208, Offer, 137, 0},
    DisconnectReasonRow{209, Offer, 159, 0},
    DisconnectReasonRow{210, Offer, 135, 210},
    DisconnectReasonRow{211, Offer, 138, 211},
    DisconnectReasonRow{212, Box, 131, 0},
    DisconnectReasonRow{214, Special, 136, 0},
    DisconnectReasonRow{217, Retry, 139, 0},
    DisconnectReasonRow{218, Offer, 135, 218},
    DisconnectReasonRow{220, Special, 142, 0},
    DisconnectReasonRow{222, Offer, 135, 222},
    DisconnectReasonRow{223, Box, 144, 0},
    DisconnectReasonRow{224, Nickname, 569, 0},
    DisconnectReasonRow{235, Nickname, 569, 0},
    // 225 shows the number of 228.
    DisconnectReasonRow{225, Box, 134, 228},
    DisconnectReasonRow{226, Nickname, 311, 0},
    DisconnectReasonRow{227, Retry, 133, 0},
    DisconnectReasonRow{228, Special, 134, 228},
    DisconnectReasonRow{229, Box, 61242, 0},
    DisconnectReasonRow{230, Special, 562, 0},
    DisconnectReasonRow{231, Special, 562, 0},
    DisconnectReasonRow{232, Special, 568, 0},
    DisconnectReasonRow{233, Nickname, 566, 0},
    DisconnectReasonRow{234, Special, 132, 0},
    DisconnectReasonRow{237, Retry, 172, 0},
    DisconnectReasonRow{238, Retry, 172, 0},
    DisconnectReasonRow{239, Box, 145, 0},
    DisconnectReasonRow{240, Retry, 175, 240},
    DisconnectReasonRow{241, Retry, 175, 241},
    DisconnectReasonRow{242, Retry, 175, 242},
    DisconnectReasonRow{245, Retry, 175, 245},
    DisconnectReasonRow{243, Retry, 174, 0},
    DisconnectReasonRow{244, Retry, 141, 0},
};

} // namespace

DisconnectReasonRow FindDisconnectReason(uint32_t reason)
{
    for (const DisconnectReasonRow& row : kReasonTable)
        if (row.reason == reason)
            return row;
    return {reason, Box, kServerConnectionProblem, 0};
}
