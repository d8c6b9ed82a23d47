#pragma once
// Where members stand inside a group's window: the member grid of a tour, the seats of a game
// table, and the size of a member's picture at a table. n is the member's locator number (1 the
// leader or the first seat).

#include "client/room/files/AvatarMetrics.h"
#include "client/room/files/CSlotAttr.h"

#include <cstdint>
#include <optional>

// The tour grid: the leader at (0, 0), the others in rows of `columns` cells to its right.
win::POINT TourMemberPosition(uint16_t n, int columns);

// A seat's place and size on the table's window; seat 0 is (1, 1) and 10 x 10. Seats run from 1
// to the slot count.
win::POINT SeatPosition(const SeatSlots& slots, int seat, bool bigFaces);
win::SIZE SeatSize(const SeatSlots& slots, int seat, bool bigFaces);
// The first seat whose slot holds the point, 0 for none.
uint16_t SeatAtPoint(const SeatSlots& slots, int32_t x, int32_t y, bool bigFaces);

// A member of a game table: at its seat (one beyond the count sits in the last) when the table
// has seat slots, else in the tour grid.
win::POINT GameMemberPosition(uint16_t n, const SeatSlots& slots, int columns, bool bigFaces);
// The member's picture at a table with seat slots: 44 x 60 at a one-seat table while big heads
// are not viewed ("ViewBigHeads" off), else the size of its seat.
win::SIZE GameMemberSize(uint16_t n, const SeatSlots& slots, bool viewBigHeads, bool bigFaces);

// Side by side: the members of a one-on-one conversation, and of a group of a kind without a
// window of its own, stand in a row by their 1-based place among the group's children, in a
// window two avatars wide with a 1-pixel border.
win::POINT SideBySidePosition(uint16_t place, win::SIZE avatar);
win::SIZE SideBySideWindowSize(win::SIZE avatar);

// A member's window inside its group's window: where it stands and how large it is, by the
// group's kind. A group of a kind without a window of its own seats its members as a one-on-one
// conversation does. None for the room container and auditorium rows, which are no group windows.
struct GroupSeating
{
    MemberParent kind = MemberParent::Other;
    int columns = 1;                  // a tour's grid, and a table's without seat slots
    const SeatSlots* slots = nullptr; // a game table's seat slots, null or empty without
    bool viewBigHeads = false;
    bool bigFaces = false;
};
struct MemberSpot
{
    win::POINT position{};
    win::SIZE size{};
};
// n: the member's locator number; place: its 1-based place among the group's children.
std::optional<MemberSpot> MemberSpotInGroup(const GroupSeating& group, uint16_t n, uint16_t place,
                                            const AvatarMetrics& metrics);
