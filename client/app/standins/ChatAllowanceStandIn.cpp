/*
 * Leaves a trace note and answers false whatever member id or name is asked about.
 */
#include "client/app/standins/ChatAllowanceStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

bool ChatAllowanceStandIn::IsAllowedToChat(uint32_t /*memberId*/, const std::string& /*name*/)
{
    NotBuiltYet(Neighbour::PeopleManager, "IsAllowedToChat");
    return false;
}
