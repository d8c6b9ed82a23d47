#pragma once
// The framed socket of a session: the connector makes it with itself as owner and hears the
// socket's hooks through it. The chat client's connection sends keep-alive bytes and no
// sequence numbers, and reads in bulk.

#include "lib/tmbl/TmblSocket.h"

#include <cstdint>

class ZxSessionSocketOwner;

class ZxSessionSocket : public TmblSocket
{
public:
    static constexpr uint16_t kOptions = TmblSocket::KeepAlive;

    ZxSessionSocket(ZxSessionSocketOwner* owner, uint32_t& error);

    // Null: the socket forgets its owner and tells nobody anything more.
    void setOwner(ZxSessionSocketOwner* owner) { m_owner = owner; }
    ZxSessionSocketOwner* owner() const { return m_owner; }

    // Held by the connector while it runs a queued place request, or inside the socket's own
    // handlers: both raise the socket's busy count (hold and release of TmblSocket).
    bool held() const { return busy() > 0; }

    void addressesResolved(TmblList& addresses) override;
    void resolveFailed(uint32_t code) override;
    void connectFailed(uint32_t code) override;
    void messageReceived(uint32_t length, const uint8_t* bytes) override;
    void broken(uint32_t code) override;
    void eventDone() override;

private:
    ZxSessionSocketOwner* m_owner;
};
