#pragma once
// What a stage member's answer asks of the place: the auditorium service, looked up in the
// place's services when the place keeps no id, and the whisper to the contributor.

#include "client/community/events/IEventServiceSite.h"

#include <cstdint>
#include <string>

class CMsgBlock;

class IInviteeResponseSite : public IEventServiceSite
{
public:
    // Sends the text to the service numbered 321 in the place's list; false when there is none.
    virtual bool SendToListedAuditorium(uint16_t kind, const std::string& text) = 0;
    virtual void Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block) = 0;
};
