#pragma once
// The reasons a session ends with and what the client makes of each: a message box, a reconnect,
// the one-time server-inaccessible offer, or forgetting the nickname stored for the server. The
// reasons whose handling is more than a row (outcome Special) are settled in CPlace::HandleReason.

#include <cstdint>
#include <span>

enum class DisconnectOutcome : uint8_t
{
    Box,
    Retry,
    Offer,
    Nickname,
    Special,
};

struct DisconnectReasonRow
{
    uint32_t reason;
    DisconnectOutcome outcome;
    unsigned text;   // string of the box or notice
    uint32_t number; // the number the text shows (0 where it shows none)
};

// The row of a reason; the row of any reason outside the table is {reason, Box, 181, 0}.
DisconnectReasonRow FindDisconnectReason(uint32_t reason);
