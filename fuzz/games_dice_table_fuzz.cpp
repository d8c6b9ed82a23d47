// A running five-dice game takes whatever the other members send: every five-dice type, the
// new-game, state request and state messages, with any payload from any member, in each role
// (the leader, a player, a viewer), mixed with the local player's clicks. What the table sends
// to itself or the group comes back to it, as the host delivers it. Nothing may read or write
// outside the card, the dice or the seat tables.
//
// Input: byte 0 picks the role (mod 3); then records of a selector byte, a sender byte, a length
// byte (255: a 16-bit little-endian length follows, for states) and that many payload bytes. The selector's
// low nibble picks the type (1003, 1004, 1009, 1010, 2000 to 2009, 2010, or a click when 15), its high nibble
// the click's die or row.

#include "fuzz/DiceQuietSite.h"

#include "games/dice/model/CDiceTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kGroupId = 40;
constexpr int32_t kLeaderId = 11;
constexpr int32_t kMembers[] = {kLeaderId, 12, 13, 15, 0, -1, 99};

void Route(CDiceTable& table, uint32_t type, std::span<const uint8_t> payload, int32_t sender, bool leader)
{
    switch (type) {
    case 1003:
        if (leader)
            table.NewGameRequest(sender);
        return;
    case 1004:
        if (sender == kLeaderId)
            table.NewGameDispatch(payload);
        return;
    case 1009:
        if (leader)
            table.StateRequest(sender, "fuzz", payload.empty() ? 0 : 1);
        return;
    case 1010:
        if (sender == kLeaderId)
            table.StateDispatch(payload);
        return;
    default:
        table.OnGameMessage(payload, type, sender);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int role = data[0] % 3;
    const int32_t myId = role == 0 ? kLeaderId : role == 1 ? 12 : 15;
    const int32_t hostSeat = role == 0 ? 1 : role == 1 ? 2 : 5;
    const bool leader = role == 0;
    DiceQuietSite site;
    CDiceTable table(site);
    table.Open({myId, kLeaderId, kGroupId, hostSeat});
    table.MemberJoined(12, 2);
    table.MemberJoined(13, 3);
    table.OnMemberEnumerated(5, 15);
    static constexpr uint32_t kTypes[] = {1003, 1004, 1009, 1010, 2000, 2001, 2002, 2003,
                                          2004, 2005, 2006, 2007, 2008, 2009, 2010};
    size_t at = 1;
    int deliveries = 0;
    while (at + 3 <= size) {
        const uint8_t selector = data[at];
        const int32_t sender = kMembers[data[at + 1] % std::size(kMembers)];
        size_t length = data[at + 2];
        at += 3;
        if (length == 255 && at + 2 <= size) {
            length = data[at] | size_t(data[at + 1]) << 8;
            at += 2;
        }
        length = std::min(length, size - at);
        const std::span<const uint8_t> payload(data + at, length);
        at += length;
        const int low = selector & 15;
        const int high = selector >> 4;
        if (low == 15) {
            switch (high % 5) {
            case 0:
                table.Roll();
                break;
            case 1:
                table.ToggleHold(high % 6);
                break;
            case 2:
                table.ChooseCell(high);
                break;
            case 3:
                table.RequestNewGame();
                break;
            default:
                site.now += 20;
                table.OnTick(true, 0);
                break;
            }
        } else {
            Route(table, kTypes[low], payload, sender, leader);
        }
        if (sender != kLeaderId && sender != myId && (selector & 0x80))
            table.MemberLeft(sender);
        // What it sent to itself or the group comes back, as far as the host would bring it.
        while (!site.sent.empty() && deliveries < 4096) {
            const DiceQuietSite::Sent message = site.sent.front();
            site.sent.pop_front();
            if (message.toId == kGroupId || message.toId == myId) {
                ++deliveries;
                Route(table, message.type, message.payload, myId, leader);
            }
        }
        site.sent.clear();
    }
    table.NextPlayer();
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        table.IsInStep(seat);
    table.Close();
    return 0;
}
