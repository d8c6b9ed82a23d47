#pragma once
// The chat client's handle of the automation service: what clients poke goes to the automation
// owner's Dispatch, what they request to its Request; the service's traces are ignored.

#include "client/browser/automation/ZxAutomationHandle.h"

class CAutomation;

class CAutomationHandle : public ZxAutomationHandle
{
public:
    explicit CAutomationHandle(CAutomation& owner) : m_owner(owner) {}

    void onTrace(const char* text) override;
    int onMessage(ZxDdeMessage* message) override;
    int onRequest(ZxDdeMessage* message, int32_t parameter) override;

private:
    CAutomation& m_owner;
};
