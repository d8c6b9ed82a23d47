#pragma once
// The application's handle of the automation service: the automation owner derives from it,
// executes poked messages in onMessage, answers requests in onRequest, and advises place events
// with send.
//
//     handle.create(1, moduleInstance);
//     if (handle.start())
//         handle.registerMarker();
//     ...
//     ZxEnterRoomMsg m(id, code, name);
//     handle.send(&m);
//     ...
//     handle.unregisterMarker();
//     handle.stop();
//
// Everything runs on the thread that started the service (the user-interface thread).

#include "platform/base/WinTypes.h"

#include <cstdint>

class ZxAutomationServer;
class ZxDdeMessage;

class ZxAutomationHandle
{
public:
    ZxAutomationHandle();
    // Deletes the endpoint.
    virtual ~ZxAutomationHandle();
    ZxAutomationHandle(const ZxAutomationHandle&) = delete;
    ZxAutomationHandle& operator=(const ZxAutomationHandle&) = delete;

    // Kind 1 with a module instance, once: makes the endpoint. 1 also when the endpoint could not
    // be allocated (start then fails); 0 otherwise.
    int create(uint32_t kind, win::HINSTANCE module);
    int start();
    int stop();
    void registerMarker();
    void unregisterMarker();
    // Advises the message to the clients linked to its item. The caller keeps the message.
    // 0 without a running service, for a code without an item, and for an encoding longer than
    // one DDE data item (nothing is sent then).
    int send(ZxDdeMessage* message);

    virtual void onTrace(const char* text);
    // A poked message that decoded. Nonzero when the owner keeps it for later (it then owns
    // it); 0 when it executed or refused it (the endpoint deletes it).
    virtual int onMessage(ZxDdeMessage* message);
    // Fills the message for a request; nonzero when it did. parameter is the number of a
    // "ParametersList" request.
    virtual int onRequest(ZxDdeMessage* message, int32_t parameter);

    ZxAutomationServer* endpoint() const { return m_endpoint; }

private:
    ZxAutomationServer* m_endpoint = nullptr;
};
