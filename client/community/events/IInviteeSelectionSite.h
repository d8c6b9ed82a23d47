#pragma once
// What the Event Invitee Selection dialog asks of the place: whether the local member may invite
// here, the stage operations, the member search and the invitation's whisper.

#include <cstdint>
#include <string>

class CMsgBlock;

class IInviteeSelectionSite
{
public:
    virtual ~IInviteeSelectionSite() = default;

    // The local member's base type is 273 or 274 and the place is an auditorium.
    virtual bool MayInviteToStage() = 0;
    // Place operation 28 (invite) or 29 (uninvite) with 1, the stage's id and the member key of
    // the name on network 2.
    virtual void SendStageOperation(uint8_t operation, const std::string& name) = 0;
    // Searches the name (not case-sensitive, exact match); the request's id.
    virtual uint32_t SearchMember(const std::string& name) = 0;
    virtual std::string PlaceName() = 0;
    virtual void Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block) = 0;
};
