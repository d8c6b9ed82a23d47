#pragma once
// What the interaction queue asks of the program: its answers' site, and the question before it
// drops the lines left.

#include "client/community/events/IInviteeResponseSite.h"

#include <string>

class IInteractionQueueSite : public IInviteeResponseSite
{
public:
    // A Yes/No box with the text and no prefix; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};
