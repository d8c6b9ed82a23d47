#pragma once
// What the Participate dialog asks of the program beyond the auditorium service: the place's
// name that the ADD text carries, and the chat window's idle count that sending resets.

#include "client/community/events/IEventServiceSite.h"

#include <string>

class IParticipateDlgSite : public IEventServiceSite
{
public:
    // The place's own name (the address it was opened and named with).
    virtual std::string PlaceName() = 0;
    virtual void ResetIdleCount() = 0;
};
