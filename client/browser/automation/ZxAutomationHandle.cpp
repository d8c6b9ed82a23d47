/*
 * Forwards the service calls to an endpoint that it creates once and owns until destruction. Until
 * create has made that endpoint, start, stop and send return 0 and the marker calls do nothing.
 * The base versions of the hooks accept nothing, so a derived class overrides those it wants to
 * serve.
 */
#include "client/browser/automation/ZxAutomationHandle.h"

#include "client/browser/automation/ZxAutomationServer.h"

#include <new>

ZxAutomationHandle::ZxAutomationHandle() = default;

ZxAutomationHandle::~ZxAutomationHandle()
{
    delete m_endpoint;
}

int ZxAutomationHandle::create(uint32_t kind, win::HINSTANCE module)
{
    if (kind != 1 || !module || m_endpoint)
        return 0;
    // A failed allocation leaves the pointer null, which the other methods already handle.
    m_endpoint = new (std::nothrow) ZxAutomationServer(this, module);
    return 1;
}

int ZxAutomationHandle::start()
{
    return m_endpoint ? m_endpoint->start() : 0;
}

int ZxAutomationHandle::stop()
{
    return m_endpoint ? m_endpoint->stop() : 0;
}

void ZxAutomationHandle::registerMarker()
{
    if (m_endpoint)
        m_endpoint->registerMarker();
}

void ZxAutomationHandle::unregisterMarker()
{
    if (m_endpoint)
        m_endpoint->unregisterMarker();
}

int ZxAutomationHandle::send(ZxDdeMessage* message)
{
    return m_endpoint && message ? m_endpoint->send(message) : 0;
}

void ZxAutomationHandle::onTrace(const char*) {}

int ZxAutomationHandle::onMessage(ZxDdeMessage*)
{
    return 0;
}

int ZxAutomationHandle::onRequest(ZxDdeMessage*, int32_t)
{
    return 0;
}
