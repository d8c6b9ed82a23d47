#pragma once
// What the checkers play needs of the table: game messages (wrapped with the header by the
// group), the framework's leader exchange and the game-service requests. The plug-in's game object
// implements it over its group; the tests over a relay of their own.

#include <cstdint>
#include <span>

class ICheckersPlayLink
{
public:
    virtual ~ICheckersPlayLink() = default;
    // To a member id or the table's group id (every member, the sender too).
    virtual void SendGameMessage(int32_t toId, uint32_t type, std::span<const uint8_t> payload) = 0;
    // 1009 to the leader, and the host's enumeration of the table's members.
    virtual void RequestState() = 0;
    virtual void EnumerateMembers() = 0;
    virtual void ServiceOpen() = 0;
    // A member at host seat 1 or 2 (the seat number, the member's nickname).
    virtual void ServiceMemberJoined(int32_t hostSeat, int32_t memberId) = 0;
    virtual void ServiceGameStarted() = 0;
    virtual void ServiceSessionEnd(uint32_t reason) = 0;
    virtual void ServiceGameResult(uint32_t black, uint32_t white) = 0;
};
