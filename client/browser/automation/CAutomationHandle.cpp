/*
 * Forwards the service's call-backs to the automation owner and returns its answers unchanged; 1
 * from onMessage means the queue now owns the message.
 */
#include "client/browser/automation/CAutomationHandle.h"

#include "client/browser/automation/CAutomation.h"

void CAutomationHandle::onTrace(const char*) {}

int CAutomationHandle::onMessage(ZxDdeMessage* message)
{
    return static_cast<int>(m_owner.Dispatch(message));
}

int CAutomationHandle::onRequest(ZxDdeMessage* message, int32_t parameter)
{
    return static_cast<int>(m_owner.Request(message, static_cast<uint32_t>(parameter)));
}
