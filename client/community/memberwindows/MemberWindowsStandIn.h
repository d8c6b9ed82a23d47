#pragma once
// The member-window registry until it is built: no window is registered, so emptying it only
// counts the calls.

#include "client/room/members/IMemberWindowRegistry.h"

class MemberWindowsStandIn : public IMemberWindowRegistry
{
public:
    void RemoveAll() override { ++m_removeAllCalls; }

    int GetRemoveAllCalls() const { return m_removeAllCalls; }

private:
    int m_removeAllCalls = 0;
};
