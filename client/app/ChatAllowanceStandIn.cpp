/*
 * Answers no to each permission to chat, after a NotBuiltYet call.
 */
#include "client/app/ChatAllowanceStandIn.h"

#include "client/app/NotBuiltYet.h"

bool ChatAllowanceStandIn::IsAllowedToChat(uint32_t /*memberId*/, const std::string& /*name*/)
{
    NotBuiltYet("people manager", "IsAllowedToChat");
    return false;
}
