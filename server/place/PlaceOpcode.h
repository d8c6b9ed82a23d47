#pragma once
// The place operations (the u16 opcode after the element id of a place operation message) the
// model reads or writes.

#include <cstdint>

namespace zxserver {

struct PlaceOpcode
{
    static constexpr uint16_t Open = 0;
    static constexpr uint16_t Navigate = 1;
    static constexpr uint16_t Entered = 3;
    static constexpr uint16_t Add = 4;
    static constexpr uint16_t Remove = 5;
    static constexpr uint16_t Move = 6;
    static constexpr uint16_t MoveSeat = 7;
    static constexpr uint16_t Enter = 8;
    static constexpr uint16_t MoveRefused = 9;
    static constexpr uint16_t CreateGroup = 10;
    static constexpr uint16_t CreateRefused = 11;
    static constexpr uint16_t Join = 15;
    static constexpr uint16_t Leave = 16;
    static constexpr uint16_t Say = 17;
    static constexpr uint16_t Alert = 18;
    static constexpr uint16_t SetAttribute = 19;
    static constexpr uint16_t RemoveAttribute = 20;
    static constexpr uint16_t Details = 21;
    static constexpr uint16_t Picture = 22;
    static constexpr uint16_t Identity = 23;
    static constexpr uint16_t Flags = 24;
    static constexpr uint16_t Position = 25;
    static constexpr uint16_t Return = 26;
    static constexpr uint16_t Value = 27;
    static constexpr uint16_t Invite = 28;
    static constexpr uint16_t InviteReply = 29;

    // Operations that name a target: they reach only the members within it.
    static constexpr bool isTargeted(uint16_t opcode) { return opcode == Join || opcode == Say; }
    // Operations that go back to the member that sent them too.
    static constexpr bool reachesSender(uint16_t opcode) { return opcode == Say; }
};

} // namespace zxserver
