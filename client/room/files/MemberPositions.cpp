#include "client/room/files/MemberPositions.h"

#include <algorithm>

namespace {

// The seat a member's number stands for: numbers past the last seat take the last.
int SeatOfMember(uint16_t n, const SeatSlots& slots)
{
    return std::min<int>(n, int(slots.size()));
}

const CSlotAttr* SlotOfSeat(const SeatSlots& slots, int seat)
{
    return seat >= 1 && size_t(seat) <= slots.size() ? slots[size_t(seat) - 1].get() : nullptr;
}

} // namespace

win::POINT TourMemberPosition(uint16_t n, int columns)
{
    if (n <= 1)
        return {0, 0};
    // A grid has at least one column; the tour group sets 1 or 5.
    const int c = std::max(columns, 1);
    return {((n - 2) % c + 1) * kTourCellWidth, ((n - 2) / c) * kTourCellHeight};
}

win::POINT SeatPosition(const SeatSlots& slots, int seat, bool bigFaces)
{
    const CSlotAttr* slot = SlotOfSeat(slots, seat);
    if (!slot)
        return {1, 1};
    return {slot->GetX(bigFaces), slot->GetY(bigFaces)};
}

win::SIZE SeatSize(const SeatSlots& slots, int seat, bool bigFaces)
{
    const CSlotAttr* slot = SlotOfSeat(slots, seat);
    if (!slot)
        return {10, 10};
    return {slot->GetWidth(bigFaces), slot->GetHeight(bigFaces)};
}

uint16_t SeatAtPoint(const SeatSlots& slots, int32_t x, int32_t y, bool bigFaces)
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->HitTest(x, y, bigFaces))
            return uint16_t(i + 1);
    return 0;
}

win::POINT GameMemberPosition(uint16_t n, const SeatSlots& slots, int columns, bool bigFaces)
{
    if (slots.empty())
        return TourMemberPosition(n, columns);
    return SeatPosition(slots, SeatOfMember(n, slots), bigFaces);
}

win::SIZE GameMemberSize(uint16_t n, const SeatSlots& slots, bool viewBigHeads, bool bigFaces)
{
    if (slots.size() == 1 && !viewBigHeads)
        return {44, 60};
    return SeatSize(slots, SeatOfMember(n, slots), bigFaces);
}

win::POINT SideBySidePosition(uint16_t place, win::SIZE avatar)
{
    // A member not yet among the children (place 0) stands first rather than outside the window.
    return {(std::max<int>(place, 1) - 1) * avatar.cx, 0};
}

win::SIZE SideBySideWindowSize(win::SIZE avatar)
{
    return {2 * avatar.cx + 2, avatar.cy + 2};
}

std::optional<MemberSpot> MemberSpotInGroup(const GroupSeating& group, uint16_t n, uint16_t place,
                                            const AvatarMetrics& metrics)
{
    static const SeatSlots kNoSeats;
    const SeatSlots& slots = group.slots ? *group.slots : kNoSeats;
    // The size every picture in such a group takes; a kind without its own takes the avatar's.
    const win::SIZE size =
        MemberPictureSize(group.kind, metrics, /*rowSeat=*/{}, /*callerSize=*/metrics.current);
    switch (group.kind) {
    case MemberParent::RoomContainer:
    case MemberParent::AuditoriumRow:
        return std::nullopt;
    case MemberParent::Tour:
        return MemberSpot{TourMemberPosition(n, group.columns), size};
    case MemberParent::GameTable:
        return MemberSpot{GameMemberPosition(n, slots, group.columns, group.bigFaces),
                          slots.empty() ? size
                                        : GameMemberSize(n, slots, group.viewBigHeads, group.bigFaces)};
    case MemberParent::OneOnOne:
    case MemberParent::Other:
        break;
    }
    return MemberSpot{SideBySidePosition(place, metrics.current), size};
}
