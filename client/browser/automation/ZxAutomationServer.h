#pragma once
// The automation endpoint: owns the table-driven DDE server of the service "Rarozed", turns
// each request and poke into a message of the catalogue (always in the service form) for its
// owner handle, and posts the encodings the owner sends as advises.

#include "client/browser/dde/TmblDdeServerOwner.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "platform/base/WinTypes.h"

class TmblDdeServer;
class ZxAutomationHandle;
class ZxDdeMessage;

class ZxAutomationServer : public TmblDdeServerOwner
{
public:
    ZxAutomationServer(ZxAutomationHandle* owner, win::HINSTANCE module);
    // Deletes the DDE server.
    virtual ~ZxAutomationServer();
    ZxAutomationServer(const ZxAutomationServer&) = delete;
    ZxAutomationServer& operator=(const ZxAutomationServer&) = delete;

    // Makes and initialises the DDE server; 0 when one exists already (a stopped endpoint does
    // not start again).
    int start();
    // Shuts the DDE server down; the object stays until the endpoint goes.
    int stop();
    void registerMarker();
    void unregisterMarker();
    // See ZxAutomationHandle::send.
    int send(ZxDdeMessage* message);
    // The data of an item as a message; the service's DDE server answers no such question, so
    // always null.
    ZxDdeMessage* receive(int32_t typeCode, int32_t parameter);

    // A request: the version item is answered here; every other code by the owner. The answer's
    // encoding goes to *data (delete[]) unless it is empty.
    int request(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter) override;
    // A poke is acknowledged whatever becomes of it, unless its code has no class.
    int poke(const uint8_t* data, uint32_t length, int32_t typeCode) override;
    void onTrace(const char* text) override;
    virtual int onMessage(ZxDdeMessage* message);

    TmblDdeServer* server() const { return m_server; }

private:
    // An encoding longer than one DDE data item is never cut on the way: it is not sent.
    bool fitsDataItem(uint32_t length, int32_t typeCode);

    TmblDdeServer* m_server = nullptr;
    ZxAutomationHandle* m_owner;
    win::HINSTANCE m_module;
    int32_t m_form = 0;
};
