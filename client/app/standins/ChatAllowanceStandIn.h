#pragma once
// The people manager's allowance list until it is built: no member of an audience has been let
// speak by the host.

#include "client/core/neighbours/IChatAllowance.h"

class ChatAllowanceStandIn : public IChatAllowance
{
public:
    bool IsAllowedToChat(uint32_t memberId, const std::string& name) override;
};
