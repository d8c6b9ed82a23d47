#pragma once
// Type words of the place tree as the model uses them: the element's class in bits 8..15 (member,
// group, the place's two containers, place), the server's subtype in the low byte, and three flag
// bits (the local mark, replica, private).

#include <cstdint>

namespace zxtest {

struct TypeWord
{
    static constexpr uint16_t Member = 0x100;
    // An auditorium row (519): a group of numbered seats in list1.
    static constexpr uint16_t Row = 0x207;
    static constexpr uint16_t List0 = 0x400;
    static constexpr uint16_t List1 = 0x401;
    static constexpr uint16_t Place = 0x800;
    static constexpr uint16_t Auditorium = 0x801;
    static constexpr uint16_t OrdinaryPlace = 0x802;
    static constexpr uint16_t ContainerBits = 0xE00;
    static constexpr uint16_t FlagBits = 0xE0;
    static constexpr uint16_t ReplicaBit = 0x40;
    static constexpr uint16_t PrivateBit = 0x20;

    static constexpr bool isMember(uint16_t type) { return (type & Member) != 0; }
    static constexpr bool isContainer(uint16_t type) { return (type & ContainerBits) != 0; }
    // The type without its flag bits.
    static constexpr uint16_t base(uint16_t type) { return uint16_t(type & ~FlagBits); }
    static constexpr bool isReplicaPlace(uint16_t type)
    {
        return (type & (Place | ReplicaBit)) == (Place | ReplicaBit);
    }
};

} // namespace zxtest
