#pragma once
// Type words of the place tree as the model uses them: the element's class in bits 8..15 (member,
// group, the place's two containers, place), the server's subtype in the low byte, and three flag
// bits (the local mark, replica, private).

#include <cstdint>

namespace zxserver {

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
    // The local mark: a member's own element as its client marks it.
    static constexpr uint16_t MarkBit = 0x80;

    static constexpr bool isMember(uint16_t type) { return (type & Member) != 0; }
    static constexpr bool isContainer(uint16_t type) { return (type & ContainerBits) != 0; }
    // The type without its flag bits.
    static constexpr uint16_t base(uint16_t type) { return uint16_t(type & ~FlagBits); }
    // A member type without its mark; other types as they are.
    static constexpr uint32_t baseMember(uint32_t type) { return isMember(uint16_t(type)) ? type & ~uint32_t(MarkBit) : type; }
    // Staff who may moderate: member types whose low seven bits are 16 to 31.
    static constexpr bool isPrivilegedMember(uint32_t type)
    {
        return (type & Member) != 0 && (type & 0x7F) >= 16 && (type & 0x7F) <= 31;
    }
    static constexpr bool isReplicaPlace(uint16_t type)
    {
        return (type & (Place | ReplicaBit)) == (Place | ReplicaBit);
    }
};

} // namespace zxserver
